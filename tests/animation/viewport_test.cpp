/*
 * Drives the viewport's state machine one step at a time and checks what it asks of the window. A
 * step acts on the scene and returns the pause to wait before the next, so the tests need no
 * clock. RecordingScene plays the window: it keeps pictures and sounds in order and holds the
 * strip's position and the stop flag, which therefore outlive a restart of the machine. A click
 * flips that flag, with a ding on the way back to 0; the scrolling strip looks at it on the next
 * step, the tricycle at the end of a cycle or of the faces.
 */
#include "animation/random.h"
#include "animation/viewport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace klunk {
namespace {

struct Sound {
    std::string file;
    bool looped;
    bool operator==(const Sound&) const = default;
};

// The main window as the viewport sees it, recording what is shown, moved and played.
class RecordingScene : public ViewportScene {
public:
    void placeFrame() override { ++framePlacements; }
    void showStrip() override { stripShown = true; }
    void showPicture(const std::string& name) override
    {
        pictures.push_back(name);
        // Widths are in pixels while left is in twips, 15 to the pixel. The strip alone is wider
        // than the frame's 83, so it has something to scroll: 4980 − 83 = 4897 pixels, or 73455
        // twips.
        width = name == "feeshie3" ? 4980 : 83;
    }
    int pictureWidth() const override { return width; }
    int frameWidth() const override { return 83; }
    void setPictureLeft(int twips) override { left = twips; }
    void playSound(const std::string& file, bool looped) override { sounds.push_back({file, looped}); }
    bool soundOn() const override { return on; }
    int marqueeStop() const override { return flag; }
    void setMarqueeStop(int value) override { flag = value; }
    int secondsSinceMidnight() const override { return seconds; }
    std::string homePath() const override { return "/home/bear/"; }

    int framePlacements = 0;
    bool stripShown = false;
    std::vector<std::string> pictures;
    std::vector<Sound> sounds;
    int width = 83;
    int left = MovPicMachine::kFirstLeft;
    bool on = false;
    int flag = 0;
    // 10:30:00, held still so that numbers seeded from the time come out the same in every run.
    int seconds = 37800;
};

class ViewportTest : public ::testing::Test {
protected:
    // Steps until `done` holds after a step; fails rather than loop for ever.
    void stepUntil(const std::function<bool()>& done, long limit = 200000)
    {
        // The default limit leaves room for more than two whole passes of 73455 steps. `done` may
        // count or record, as it is called once after each step.
        for (long i = 0; i < limit; ++i) {
            lastPause = machine.step();
            if (done())
                return;
        }
        FAIL() << "condition never reached";
    }
    void stepUntilPicture(const std::string& name)
    {
        // A picture shown earlier does not count: waiting for cycle00 while cycle00 is on show
        // runs on to the next time it is shown.
        const std::size_t before = scene.pictures.size();
        stepUntil([&] { return scene.pictures.size() > before && scene.pictures.back() == name; });
    }
    // From a fresh start to the first tricycle picture.
    void startTricycle()
    {
        // One step places the frame, the next shows the strip; the click is then taken up by the
        // step that follows.
        machine.step();
        machine.step();
        machine.click();
        stepUntilPicture("cycle00");
    }
    std::vector<std::string> picturesSince(std::size_t from) const
    {
        // Callers pass size() to get just what comes later, or size() - 1 to include the picture
        // now on show.
        return {scene.pictures.begin() + long(from), scene.pictures.end()};
    }

    // Must stay above machine, which is built with it: members are constructed in the order they
    // are declared.
    RecordingScene scene;
    MovPicMachine machine{scene};
    long lastPause = -1;
};

TEST_F(ViewportTest, StartPlacesFrameThenShowsStripAndScrollsOneTwip)
{
    EXPECT_EQ(machine.step(), kStartPause);
    EXPECT_EQ(scene.framePlacements, 1);
    EXPECT_FALSE(scene.stripShown);
    EXPECT_TRUE(scene.pictures.empty());

    EXPECT_EQ(machine.step(), kScrollPause);
    EXPECT_TRUE(scene.stripShown);
    EXPECT_EQ(scene.pictures, std::vector<std::string>{"feeshie3"});
    // Showing the strip and moving it are one step, so the position is already one twip past
    // −1080.
    EXPECT_EQ(scene.left, -1081);
    EXPECT_EQ(machine.step(), kScrollPause);
    EXPECT_EQ(scene.left, -1082);
}

TEST_F(ViewportTest, AquariumPassesRunTheirLengthAndStartWhereThePreviousBegan)
{
    machine.step();
    machine.step();
    int lowest = scene.left;
    // Starts at 1 for the twip the second step has already scrolled. The step that shows the
    // second pass is counted as well, hence the minus one below.
    long steps = 1;
    stepUntil([&] {
        lowest = std::min(lowest, scene.left);
        ++steps;
        return scene.pictures.size() == 2;
    });
    // 4980 × 15 − 83 × 15 steps, the last with only the strip's right 11 pixels in view.
    EXPECT_EQ(steps - 1, 73455);
    EXPECT_EQ(lowest, -1080 - 73455);
    EXPECT_EQ(TwipsToPixels(lowest), -4969);
    EXPECT_EQ(scene.left, -1081) << "the second pass begins where the first began";
}

// A step is unseen exactly when its twip leaves the strip on the same pixel; a click or the end
// of the pass makes the next step count again.
TEST_F(ViewportTest, ScrollStepsWithinOnePixelAreUnseen)
{
    machine.step();
    EXPECT_FALSE(machine.nextStepUnseen());  // the strip is not shown yet
    machine.step();
    int seen = 0, unseen = 0;
    // 600 twips are 40 pixels, so one step in 15 must be seen, wherever within a pixel the run
    // begins.
    for (int i = 0; i < 15 * 40; ++i) {
        const int before = TwipsToPixels(scene.left);
        const bool predicted = machine.nextStepUnseen();
        machine.step();
        EXPECT_EQ(predicted, TwipsToPixels(scene.left) == before) << "step " << i;
        (predicted ? unseen : seen) += 1;
    }
    EXPECT_EQ(seen, 40);
    EXPECT_EQ(unseen, 14 * 40);

    // Gets to a place where the next step would be unseen, so that the click alone can account for
    // the change.
    while (!machine.nextStepUnseen())
        machine.step();
    machine.click();
    EXPECT_FALSE(machine.nextStepUnseen()) << "a click is looked at on the next step";
}

TEST_F(ViewportTest, AfterTheTricyclePassesStartAtTheEdge)
{
    startTricycle();
    EXPECT_EQ(scene.left, 0);
    machine.click();
    stepUntilPicture("feeshie3");
    EXPECT_EQ(scene.left, -1);
    int lowest = 0;
    stepUntil([&] {
        lowest = std::min(lowest, scene.left);
        // Back at −1 after having been lower means a new pass. Passes now run from 0, not −1080,
        // so the lowest point is 0 − 73455.
        return scene.pictures.back() == "feeshie3" && scene.left == -1 && lowest < -1;
    });
    EXPECT_EQ(lowest, -73455);
}

TEST_F(ViewportTest, ClickOnAquariumIsSilentAndTricycleStandsInTheCornerAfterTheStep)
{
    machine.step();
    machine.step();
    machine.step();
    machine.click();
    EXPECT_EQ(scene.flag, 1);
    EXPECT_TRUE(scene.sounds.empty());
    EXPECT_EQ(machine.step(), kPicturePause);
    EXPECT_EQ(scene.pictures.back(), "cycle00");
    EXPECT_EQ(scene.left, 0);
}

TEST_F(ViewportTest, TuneStartsOnlyIfOnIsSelectedAsTheTricycleStarts)
{
    scene.on = true;
    startTricycle();
    EXPECT_EQ(scene.sounds, (std::vector<Sound>{{"/home/bear/snd1.wav", true}}));

    // Back to the aquarium, switched off, and the tricycle again: silent.
    machine.click();
    stepUntilPicture("feeshie3");
    scene.on = false;
    machine.click();
    stepUntilPicture("cycle00");
    // These are the tune of the first start and the ding of the click that ended it; the second
    // start added nothing.
    EXPECT_EQ(scene.sounds.size(), 2u);

    // Switching on while it pedals starts nothing.
    scene.on = true;
    // At most 49 + 1 cycles of four pictures come before the faces, so 400 steps also take in the
    // return from them.
    for (int i = 0; i < 400; ++i)
        machine.step();
    EXPECT_EQ(scene.sounds.size(), 2u);
}

TEST_F(ViewportTest, ClickOnTricyclePlaysDingByBareNameWhateverTheSwitch)
{
    startTricycle();
    machine.click();
    EXPECT_EQ(scene.flag, 0);
    EXPECT_EQ(scene.sounds, (std::vector<Sound>{{"ding.wav", false}}));
}

TEST_F(ViewportTest, TwoClicksWithinOneYieldCancelOutAndScrollingGoesOn)
{
    machine.step();
    machine.step();
    const int before = scene.left;
    // The flag goes 0, 1, 0 before the machine looks at it; the way back to 0 is what sounds the
    // ding.
    machine.click();
    machine.click();
    EXPECT_EQ(machine.step(), kScrollPause);
    EXPECT_EQ(scene.flag, 0);
    EXPECT_EQ(scene.left, before - 1);
    EXPECT_EQ(scene.pictures, std::vector<std::string>{"feeshie3"});
    EXPECT_EQ(scene.sounds, (std::vector<Sound>{{"ding.wav", false}}));
}

TEST_F(ViewportTest, SecondClickOnTricycleKeepsItPedallingWithoutItsTune)
{
    scene.on = true;
    startTricycle();
    // The flag is 1 again by the end of the cycle, so the tricycle does not leave its loop; the
    // tune belongs to the start and is not played again.
    machine.click();
    machine.click();
    const std::size_t from = scene.pictures.size();
    for (int i = 0; i < 8; ++i)
        machine.step();
    EXPECT_EQ(picturesSince(from), (std::vector<std::string>{"cycle01", "cycle02", "cycle03", "cycle00", "cycle01",
                                                             "cycle02", "cycle03", "cycle00"}));
    EXPECT_EQ(scene.sounds, (std::vector<Sound>{{"/home/bear/snd1.wav", true}, {"ding.wav", false}}));
}

TEST_F(ViewportTest, ClickDuringTricycleCycleLetsTheCycleFinish)
{
    startTricycle();
    machine.step();  // cycle01
    machine.click();
    const std::size_t from = scene.pictures.size();
    stepUntilPicture("feeshie3");
    EXPECT_EQ(picturesSince(from), (std::vector<std::string>{"cycle02", "cycle03", "feeshie3"}));
    EXPECT_EQ(scene.left, -1);
}

TEST_F(ViewportTest, FacesFirstAtEndOfCycleFacesAfterPlusOneThenEveryFacesAfterCycles)
{
    startTricycle();
    const int first = machine.facesAfter();
    const std::size_t start = scene.pictures.size() - 1;
    stepUntilPicture("face00");
    const std::vector<std::string> cycles = picturesSince(start);
    // With facesAfter at 30 the first faces come after 31 cycles: 124 pictures, and face00 as the
    // 125th.
    ASSERT_EQ(cycles.size(), std::size_t(4 * (first + 1) + 1));
    for (std::size_t i = 0; i + 1 < cycles.size(); ++i)
        ASSERT_EQ(cycles[i], "cycle0" + std::to_string(i % 4)) << "picture " << i;

    const std::size_t facesStart = scene.pictures.size() - 1;
    for (int i = 0; i < 11; ++i)
        machine.step();
    EXPECT_EQ(picturesSince(facesStart),
              (std::vector<std::string>{"face00", "face01", "face02", "face03", "face00", "face04", "face05", "face03",
                                        "face00", "face01", "face02", "face03"}));
    const std::size_t afterFaces = scene.pictures.size();
    machine.step();
    EXPECT_EQ(scene.pictures.back(), "cycle00");
    EXPECT_EQ(machine.cycleCount(), 1) << "the cycle with the faces starts the count again";
    const int next = machine.facesAfter();
    EXPECT_GE(next, 30);
    EXPECT_LE(next, 49);
    stepUntilPicture("face00");
    // One cycle fewer than the first time, since the count resumes at 1: for 30, 4 × 30 pictures
    // and then face00 make 121.
    EXPECT_EQ(scene.pictures.size() - afterFaces, std::size_t(4 * next + 1));
}

TEST_F(ViewportTest, ClickDuringTheFacesLetsAllTwelveFinish)
{
    startTricycle();
    stepUntilPicture("face00");
    machine.step();  // face01
    machine.click();
    const std::size_t from = scene.pictures.size();
    stepUntilPicture("feeshie3");
    EXPECT_EQ(picturesSince(from), (std::vector<std::string>{"face02", "face03", "face00", "face04", "face05", "face03",
                                                             "face00", "face01", "face02", "face03", "feeshie3"}));
}

TEST_F(ViewportTest, FacesAfterStaysWithin30To49ForEverySecondOfTheDay)
{
    std::set<int> seen;
    for (int s = 0; s < 86400; s += 7) {
        RecordingScene sc;
        // A flag already at 1 makes the second step start the tricycle without a click, and
        // facesAfter has its value by then.
        sc.flag = 1;
        sc.seconds = s;
        MovPicMachine m(sc);
        m.step();
        m.step();
        ASSERT_GE(m.facesAfter(), 30) << "second " << s;
        ASSERT_LE(m.facesAfter(), 49) << "second " << s;
        seen.insert(m.facesAfter());
    }
    // 30 to 49 are 20 values, and the 12343 seconds tried must produce each of them.
    EXPECT_EQ(seen.size(), 20u);
}

TEST_F(ViewportTest, TheSameSecondGivesTheSameFacesAfter)
{
    startTricycle();
    const int first = machine.facesAfter();
    // The flag stays at 1 in the scene, so two steps lead straight back to the tricycle; the
    // unchanged time yields the same draw.
    machine.restart();
    machine.step();
    machine.step();
    EXPECT_EQ(machine.facesAfter(), first);
    EXPECT_EQ(machine.cycleCount(), 0);
}

TEST_F(ViewportTest, RestartRepeatsTheStartAndCarriesOnFromWhereTheStripStands)
{
    machine.step();
    for (int i = 0; i < 500; ++i)
        machine.step();
    const int where = scene.left;
    // The position is the scene's and restart leaves it alone, so the strip goes on from there
    // rather than from −1080.
    machine.restart();
    EXPECT_EQ(machine.step(), kStartPause);
    EXPECT_EQ(scene.framePlacements, 2);
    EXPECT_EQ(machine.step(), kScrollPause);
    EXPECT_EQ(scene.pictures.size(), 2u);
    EXPECT_EQ(scene.left, where - 1);
}

TEST_F(ViewportTest, RestartDuringTricycleStartsItAfreshWithItsTune)
{
    scene.on = true;
    startTricycle();
    for (int i = 0; i < 6; ++i)
        machine.step();
    machine.restart();
    machine.step();
    EXPECT_EQ(machine.step(), kPicturePause);
    EXPECT_EQ(scene.pictures.back(), "cycle00");
    EXPECT_EQ(machine.cycleCount(), 0);
    EXPECT_EQ(scene.sounds.size(), 2u);
}

TEST_F(ViewportTest, StripNoWiderThanTheFrameStillYields)
{
    // A stand-in picture as narrow as the frame gives passes of no steps: each step must come back.
    struct NarrowScene : RecordingScene {
        void showPicture(const std::string& name) override
        {
            RecordingScene::showPicture(name);
            // Replaces the 4980 just set by the base, which leaves 83 − 83 = 0 twips to scroll.
            width = 83;
        }
    } narrow;
    MovPicMachine m(narrow);
    m.step();
    EXPECT_EQ(m.step(), 0);
    EXPECT_EQ(m.step(), 0);
    EXPECT_EQ(narrow.left, MovPicMachine::kFirstLeft);
}

struct PixelCase {
    const char* name;
    int twips;
    int pixels;
};
class TwipsToPixelsTest : public ::testing::TestWithParam<PixelCase> {};
TEST_P(TwipsToPixelsTest, RoundsToNearestPixel)
{
    EXPECT_EQ(TwipsToPixels(GetParam().twips), GetParam().pixels);
}
// At 15 twips to the pixel no whole twip falls on an exact half: 1087 / 15 = 72.47 and 1088 / 15 =
// 72.53 lie on either side of it. Negative positions go to the nearest pixel too, so −1088 gives
// −73.
INSTANTIATE_TEST_SUITE_P(Viewport, TwipsToPixelsTest,
                         ::testing::Values(PixelCase{"start", -1080, -72}, PixelCase{"one_twip_on", -1081, -72},
                                           PixelCase{"just_under_half", -1087, -72},
                                           PixelCase{"just_over_half", -1088, -73}, PixelCase{"seven", 7, 0},
                                           PixelCase{"eight", 8, 1}, PixelCase{"pass_end", -74535, -4969}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Random, SameSeedSameNumbersAllBelowOne)
{
    Randomize(12345);
    std::vector<double> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(Rnd());
    Randomize(12345);
    for (double expected : first) {
        const double r = Rnd();
        EXPECT_EQ(r, expected);
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    Randomize(12346);
    EXPECT_NE(Rnd(), first[0]);
}

}  // namespace
}  // namespace klunk

namespace klunk {
namespace {

TEST_F(ViewportTest, QuietStepsLeaveTheScreenAsItIsAndTheStepAfterThemChangesIt)
{
    machine.step();
    machine.step();
    // Two passes' worth of steps: every promise of quiet steps holds, and is as long as it can be.
    for (int checked = 0; checked < 2 * 73455;) {
        // From −1081 this is 6: −1082 to −1087 stay on pixel −72 and −1088 moves to −73. With a
        // whole pixel ahead it is 14, as the fifteenth twip must show.
        const int quiet = machine.quietStepsAhead();
        const int pixel = TwipsToPixels(scene.left);
        const std::size_t pictures = scene.pictures.size();
        for (int i = 0; i < quiet; ++i) {
            ASSERT_EQ(machine.step(), kScrollPause);
            ASSERT_EQ(TwipsToPixels(scene.left), pixel);
            ASSERT_EQ(scene.pictures.size(), pictures);
        }
        machine.step();
        checked += quiet + 1;
        ASSERT_TRUE(TwipsToPixels(scene.left) != pixel || scene.pictures.size() != pictures)
            << "the step after " << quiet << " quiet steps changed nothing";
        ASSERT_LE(quiet, 14);
    }
}

TEST_F(ViewportTest, NoQuietStepsOnceTheFlagIsSetOrWhileTheTricycleRuns)
{
    machine.step();
    machine.step();
    EXPECT_GT(machine.quietStepsAhead(), 0);
    machine.click();
    EXPECT_EQ(machine.quietStepsAhead(), 0) << "the next step must show the tricycle on time";
    machine.step();
    EXPECT_EQ(scene.pictures.back(), "cycle00");
    // Enough to reach face00 even if facesAfter is 49, so the faces are covered as well as the
    // cycles.
    for (int i = 0; i < 200; ++i) {
        machine.step();
        ASSERT_EQ(machine.quietStepsAhead(), 0);
    }
}

}  // namespace
}  // namespace klunk
