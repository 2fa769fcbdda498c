// Where the viewer stands for each picture shape, and the order of the slides with the wrap after the last.

#include "pictures/slideshow_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klunk {
namespace {

struct FitCase {
    const char* label;
    int picW, picH, screenW, screenH;
    ViewerPlace expected;
};

class FitSlideTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitSlideTest, PlacesTheViewer)
{
    const FitCase& c = GetParam();
    const ViewerPlace p = FitSlide(c.picW, c.picH, c.screenW, c.screenH);
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FitSlideTest,
    ::testing::Values(
        // Square: full height, centred across.
        FitCase{"square_squish", 404, 404, 640, 480, {80, 0, 480, 480}},
        // Wider than high: full width; 640 / (460 / 346) = 481.4 is a pixel taller than the screen.
        FitCase{"wide_fibear3", 460, 346, 640, 480, {0, -1, 640, 481}},
        // A little wider than high: taller than the screen, overhanging 16 pixels at top and bottom.
        FitCase{"slightly_wide", 500, 400, 640, 480, {0, -16, 640, 512}},
        FitCase{"wide_ralphbb3", 484, 325, 640, 480, {0, 25, 640, 430}},
        // Higher than wide: 0.83 × 480 = 398.4 wide.
        FitCase{"tall_brumb", 83, 100, 640, 480, {121, 0, 398, 480}},
        FitCase{"square_on_800", 404, 404, 800, 600, {100, 0, 600, 600}},
        FitCase{"wide_on_800", 500, 400, 800, 600, {0, -20, 800, 640}},
        // A picture wider than the screen's own shape still gets the whole width.
        FitCase{"very_wide", 1000, 100, 640, 480, {0, 208, 640, 64}},
        // Nothing to measure: the whole screen rather than a division by zero.
        FitCase{"empty_picture", 0, 0, 640, 480, {0, 0, 640, 480}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PlanNextSlide, GoesThroughTheListAndWrapsToTheFirstByBareName)
{
    int index = 0;
    std::vector<int> positions;
    std::vector<bool> wraps;
    for (int tick = 0; tick < 7; ++tick) {
        const SlideStep step = PlanNextSlide(index, 3);
        ASSERT_TRUE(step.any);
        positions.push_back(step.position);
        wraps.push_back(step.wrapped);
        index = step.nextSlideIndex;
    }
    EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    // The first round starts at 0 without a wrap; later rounds come back through the wrap.
    EXPECT_EQ(wraps, (std::vector<bool>{false, false, false, true, false, false, true}));
    EXPECT_EQ(index, 1);
}

TEST(PlanNextSlide, AListThatShrankBelowTheIndexStartsAgainAtTheFirst)
{
    const SlideStep step = PlanNextSlide(4, 2);
    EXPECT_TRUE(step.any);
    EXPECT_TRUE(step.wrapped);
    EXPECT_EQ(step.position, 0);
    EXPECT_EQ(step.nextSlideIndex, 1);
}

TEST(PlanNextSlide, EmptyListShowsNothingAndKeepsTheIndex)
{
    const SlideStep step = PlanNextSlide(2, 0);
    EXPECT_FALSE(step.any);
    EXPECT_EQ(step.nextSlideIndex, 2);
}

}  // namespace
}  // namespace klunk
