/*
 * Checks which sky picture an hour gets, on which timer ticks a sky is chosen, and how the sky is
 * panned and magnified frame by frame. The caller owns the tick count, the pan and the zoom and
 * hands them over by reference, so a test passes the same variables again to go one tick or frame
 * further. A newly drawn zoom also depends on the generator that Randomize seeds.
 */
#include "animation/random.h"
#include "animation/sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace klunk {
namespace {

struct HourCase {
    const char* name;
    int hour;  // the first two digits of the time
    SkyChoice sky;
};
class ChooseSkyTest : public ::testing::TestWithParam<HourCase> {};
TEST_P(ChooseSkyTest, PicksThePictureOfTheHour)
{
    const SkyChoice got = ChooseSky(GetParam().hour);
    EXPECT_EQ(std::string(got.picture), GetParam().sky.picture);
    EXPECT_EQ(got.nightSky, GetParam().sky.nightSky);
}
// The hours on both sides of each change of picture are here: 17 and 18, 18 and 19, 5 and 6. The
// sky of hour 18 already counts as a night sky, and midnight is hour 0, not 24.
INSTANTIATE_TEST_SUITE_P(
    Sky, ChooseSkyTest,
    ::testing::Values(HourCase{"at_17_59_59", 17, {"long1", 0}}, HourCase{"at_18_00_00", 18, {"twisky1", 1}},
                      HourCase{"at_18_59_59", 18, {"twisky1", 1}}, HourCase{"at_19_00_00", 19, {"nisky1", 1}},
                      HourCase{"at_23_59_59", 23, {"nisky1", 1}}, HourCase{"at_midnight", 0, {"nisky1", 1}},
                      HourCase{"at_05_59_59", 5, {"nisky1", 1}}, HourCase{"at_06_00_00", 6, {"long1", 0}},
                      HourCase{"at_noon", 12, {"long1", 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The count goes from 1 to 6 and the seventh tick chooses, leaving the count at 1. Five more ticks
// bring it back to 6, so the next choice is at 13.
TEST(SkyTimerTest, ByDayTheSeventhTickChoosesAndEverySixthAfter)
{
    int ticks = 0;
    std::string chosenAt;
    for (int tick = 1; tick <= 25; ++tick) {
        if (SkyTimerTick(ticks, 12))
            chosenAt += std::to_string(tick) + " ";
        EXPECT_LE(ticks, 6) << "tick " << tick;
    }
    EXPECT_EQ(chosenAt, "7 13 19 25 ");
}

TEST(SkyTimerTest, AtNightEveryTickAfterTheSixthChoosesAndTheCountGrows)
{
    int ticks = 0;
    for (int tick = 1; tick <= 6; ++tick)
        EXPECT_FALSE(SkyTimerTick(ticks, 21)) << "the first six ticks only count";
    for (int tick = 7; tick <= 40; ++tick) {
        // Hours 18 and 21 take turns, so both night pictures are seen not to restart the count.
        const auto chosen = SkyTimerTick(ticks, tick % 2 ? 18 : 21);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->nightSky, 1);
        EXPECT_EQ(ticks, tick);
    }
    // Morning comes: the day sky is chosen and the count starts afresh.
    const auto morning = SkyTimerTick(ticks, 6);
    ASSERT_TRUE(morning);
    EXPECT_EQ(std::string(morning->picture), "long1");
    EXPECT_EQ(ticks, 1);
}

TEST(SkyTimerTest, CountStopsAtItsLimitInsteadOfOverflowing)
{
    // Starting one below the limit makes the first call reach it; the next three still choose a
    // sky while the count stays put.
    int ticks = kSkyTicksLimit - 1;
    SkyTimerTick(ticks, 2);
    EXPECT_EQ(ticks, kSkyTicksLimit);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SkyTimerTick(ticks, 2));
    EXPECT_EQ(ticks, kSkyTicksLimit);
}

TEST(SkyFrameTest, ZoomIsSetOnTheVeryFirstFrame)
{
    for (int seconds : {0, 1, 43200, 86399}) {
        float pan = 0;
        int zoom = 0;
        const SkySource source = SkyFrame(pan, zoom, 640, seconds);
        EXPECT_GE(zoom, 1);
        EXPECT_LE(zoom, 6);
        // Rounded, not truncated: 640 / 6 = 106.67 gives 107.
        EXPECT_EQ(source.width, int(std::nearbyint(640.0 / zoom)));
    }
}

TEST(SkyFrameTest, PansATenthPerFrameAndShowsTheWholePart)
{
    float pan = 100;
    int zoom = 2;
    SkySource source = SkyFrame(pan, zoom, 640, 500);
    EXPECT_EQ(source.left, 100);
    EXPECT_EQ(source.width, 320);
    EXPECT_EQ(source.shownWidth, 320);
    EXPECT_EQ(source.destWidth, 640);
    EXPECT_FLOAT_EQ(pan, 100.1f);
    // Ten frames move the shown part one picture pixel.
    for (int i = 0; i < 10; ++i)
        source = SkyFrame(pan, zoom, 640, 500);
    EXPECT_NEAR(pan, 101.1f, 1e-3);
    source = SkyFrame(pan, zoom, 640, 500);
    EXPECT_EQ(source.left, 101);
    EXPECT_EQ(zoom, 2);
}

TEST(SkyFrameTest, JumpsBackWithANewZoomPastTheRightEnd)
{
    // 1280 − 640 / 2 = 960: the frame that passes it jumps.
    float pan = 959.95f;
    int zoom = 2;
    // This frame is still drawn at 959, while pan goes from 959.95 past 960 and is set to 0 for
    // the next one.
    const SkySource last = SkyFrame(pan, zoom, 640, 700);
    EXPECT_EQ(last.left, 959);
    EXPECT_EQ(last.shownWidth, 320);
    EXPECT_EQ(pan, 0.0f);
    Randomize(700);
    EXPECT_EQ(zoom, DrawSkyZoom()) << "the zoom comes from the numbers reseeded with the time";
}

TEST(SkyFrameTest, AWindowWiderThanThePictureDrawsOnlyThePicturesPixels)
{
    float pan = 0;
    int zoom = 1;
    // At zoom 1 the end lies at 1280 − 1920 = −640, so even a pan of 0 has passed it.
    const SkySource source = SkyFrame(pan, zoom, 1920, 5);
    EXPECT_EQ(source.width, 1920);
    EXPECT_EQ(source.shownWidth, kSkyWidth);
    EXPECT_EQ(source.destWidth, 1280);
    EXPECT_EQ(pan, 0.0f) << "the test at the end draws a new magnification at once";
    EXPECT_GE(zoom, 1);
    EXPECT_LE(zoom, 6);
}

TEST(SkyFrameTest, AMagnifiedPartNearTheEndIsCutAtThePicture)
{
    float pan = 1100.5f;  // as left behind by a narrower window
    int zoom = 3;
    // The window asks for 1920 / 3 = 640 pixels, but 1280 − 1100 = 180 remain, drawn 180 × 3 = 540
    // wide.
    const SkySource source = SkyFrame(pan, zoom, 1920, 5);
    EXPECT_EQ(source.left, 1100);
    EXPECT_EQ(source.width, 640);
    EXPECT_EQ(source.shownWidth, 180);
    EXPECT_EQ(source.destWidth, 540);
}

}  // namespace
}  // namespace klunk
