/*
 * Pins down, row by row, how a screen size, a command line option and a setting become the scale
 * of a window designed at 640 by 480. AutomaticScale gives a whole factor and FitScale one that
 * may be fractional; ChooseScale weighs what was asked against the screen, and ScaleNote words the
 * message when less is used. Each function has its own table of inputs and expected results, fed
 * to one parameterized test. Screen sizes are passed in as plain numbers, so the results do not
 * depend on the display the tests run on.
 */
#include "shell/screen_scale.h"

#include <gtest/gtest.h>

namespace klunk {
namespace {

struct ScreenCase {
    int width, height, scale;
};

class AutomaticScaleTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(AutomaticScaleTest, LargestWholeFactorThatKeeps640By480)
{
    const ScreenCase& c = GetParam();
    // These rows have no names, only an index in the test's name, so the size is added to tell
    // which screen failed.
    EXPECT_EQ(AutomaticScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

// The expected factor is the smaller of width / 640 and height / 480, rounded down, and at least
// 1. For 1366 x 768 that is 2.13 and 1.6, so 1; for 2560 x 1600 it is 4 and 3.33, so 3.
INSTANTIATE_TEST_SUITE_P(Screens, AutomaticScaleTest,
                         ::testing::Values(ScreenCase{640, 480, 1}, ScreenCase{800, 600, 1}, ScreenCase{1024, 768, 1},
                                           ScreenCase{1279, 960, 1},  // one pixel short of twice the width
                                           ScreenCase{1280, 959, 1},  // and of twice the height
                                           ScreenCase{1280, 960, 2}, ScreenCase{1366, 768, 1},
                                           ScreenCase{1920, 1080, 2}, ScreenCase{1920, 1200, 2},
                                           ScreenCase{2560, 1440, 3}, ScreenCase{2560, 1600, 3},
                                           ScreenCase{3440, 1440, 3},  // wide: the height decides
                                           ScreenCase{3840, 2160, 4}, ScreenCase{5120, 2880, 6},
                                           ScreenCase{7680, 4320, 9},
                                           ScreenCase{320, 240, 1},  // smaller than the design: never below 1
                                           ScreenCase{0, 0, 1}));    // no screen found

struct FitCase {
    int width, height;
    double scale;
};

class FitScaleTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitScaleTest, LargestFourByThreeArea)
{
    const FitCase& c = GetParam();
    EXPECT_DOUBLE_EQ(FitScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
}

// The same smaller quotient, but with its fraction kept: 1366 x 768 gives 768 / 480 = 1.6, and
// 1280 x 1024 gives 2.0 by width against 2.13 by height, so 2.0.
INSTANTIATE_TEST_SUITE_P(Screens, FitScaleTest,
                         ::testing::Values(FitCase{1366, 768, 1.6}, FitCase{1920, 1080, 2.25}, FitCase{2560, 1440, 3.0},
                                           FitCase{3840, 2160, 4.5}, FitCase{1280, 1024, 2.0},  // 5 : 4: the width
                                           FitCase{1920, 1200, 2.5}, FitCase{640, 480, 1.0},
                                           FitCase{320, 240, 1.0},  // smaller than the design: never below 1
                                           FitCase{0, 0, 1.0}));

// An option of -1 means none was given, so the setting counts; 0 asks for the fit. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct ChoiceCase {
    const char* name;
    int option, setting, width, height;
    double scale;
};

class ChooseScaleTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseScaleTest, CommandLineThenSettingThenScreen)
{
    const ChoiceCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ChooseScale(c.option, c.setting, c.width, c.height), c.scale);
    // Only the design size itself needs no look at the screen.
    EXPECT_EQ(ScaleNeedsScreen(c.option, c.setting), !(c.option == 1 || (c.option < 0 && c.setting == 1)));
}

// A request too large for the screen falls back to the whole factor, not the fractional fit: 3 on
// 1920 x 1080 gives 2, though the fit there is 2.25. The row with 1000 shows a separate upper
// limit, since 15360 x 8640 would have room for 18 and 16 is expected.
INSTANTIATE_TEST_SUITE_P(Choices, ChooseScaleTest,
                         ::testing::Values(ChoiceCase{"nothing_asked_fits_the_screen", -1, 0, 1920, 1080, 2.25},
                                           ChoiceCase{"scale_1_on_a_large_screen_keeps_the_design_size", 1, 0, 3840,
                                                      2160, 1},
                                           ChoiceCase{"option_beats_setting", 3, 2, 2560, 1440, 3},
                                           ChoiceCase{"option_0_fits_despite_the_setting", 0, 3, 1920, 1080, 2.25},
                                           ChoiceCase{"setting_when_no_option", -1, 3, 2560, 1440, 3},
                                           ChoiceCase{"smaller_than_the_fit_is_kept", 2, 0, 3840, 2160, 2},
                                           ChoiceCase{"option_beyond_the_screen_uses_the_fit", 3, 0, 1920, 1080, 2},
                                           ChoiceCase{"setting_beyond_the_screen_uses_the_fit", -1, 5, 1024, 768, 1},
                                           ChoiceCase{"setting_too_large_is_capped", -1, 1000, 15360, 8640, 16},
                                           ChoiceCase{"unknown_screen_keeps_what_was_asked", 3, 0, 0, 0, 3},
                                           ChoiceCase{"negative_setting_fits", -1, -4, 1366, 768, 1.6}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NoteCase {
    const char* name;
    int option, setting, width, height;
    const char* note;
};

class ScaleNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(ScaleNoteTest, SaysWhenLessWasUsedThanAsked)
{
    const NoteCase& c = GetParam();
    EXPECT_EQ(ScaleNote(c.option, c.setting, c.width, c.height), c.note);
}

// An empty note means nothing was cut down. Asking for the fit gives none, nor does a screen of
// unknown size, which offers nothing to compare with. In the row with option 2 and setting 9 the
// setting is ignored, so its size raises no note.
INSTANTIATE_TEST_SUITE_P(
    Notes, ScaleNoteTest,
    ::testing::Values(NoteCase{"option_too_large", 3, 0, 1920, 1080,
                               "klunk: --scale 3 does not fit a 1920 \u00d7 1080 screen; using 2"},
                      NoteCase{"setting_too_large", -1, 4, 1280, 1024,
                               "klunk: the setting Scale=4 does not fit a 1280 \u00d7 1024 screen; using 2"},
                      NoteCase{"option_wins_and_fits", 2, 9, 1920, 1080, ""},
                      NoteCase{"automatic", 0, 0, 1920, 1080, ""}, NoteCase{"fits_exactly", 2, 0, 1280, 960, ""},
                      NoteCase{"unknown_screen", 5, 0, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace klunk
