/*
 * Checks the month menu's rules without a window: plain numbers, names and answers go in, and
 * picks, file names or texts come out. A press is first turned into a code such as "mar" or the
 * whole name "fenwix.dat". That code, with the answers to the confirmation and the monthly
 * question, then decides the file to open or save. The tests take these two steps separately, so
 * the codes expected of the first are the input of the second.
 */
#include "budgetfiles/month_menu.h"

#include <gtest/gtest.h>

#include <string>

namespace klunk {
namespace {

// A 640-pixel window and a first-row text 160 pixels wide: columns 240 < x < 320 and 320 < x < 400.
constexpr double kWidth = 640;
constexpr double kRowWidth = 160;

struct HitCase {
    const char* name;
    double x;
    double y;
    const char* code;  // empty: the press does nothing
    const char* monthName;
};

class MonthMenuHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(MonthMenuHitTest, MapsPressToPick)
{
    const HitCase& c = GetParam();
    const auto pick = HitMonthMenu(c.x, c.y, kWidth, kRowWidth);
    if (std::string(c.code).empty()) {
        // The message is built only when the check fails, which is when there is a pick to read.
        EXPECT_FALSE(pick.has_value()) << pick->code;
        return;
    }
    ASSERT_TRUE(pick.has_value());
    EXPECT_EQ(pick->code, c.code);
    EXPECT_EQ(pick->monthName, c.monthName);
}

// Both 100 and 116 miss, so a band is the 16 pixels strictly between them. Rows start 32 pixels
// apart: row 5 begins at 260, which makes 261 and 275 its first and last whole pixels. At 330 the
// press would fall in a seventh row's band (324 to 340), but the legend is there.
INSTANTIATE_TEST_SUITE_P(
    MonthMenu, MonthMenuHitTest,
    ::testing::Values(HitCase{"january", 300, 108, "jan", "January"}, HitCase{"july", 340, 108, "jul", "July"},
                      HitCase{"june_last_month_row", 241, 261, "jun", "June"},
                      HitCase{"december", 399, 275, "dec", "December"},
                      HitCase{"default_left_half", 300, 300, "dat", "Default"},
                      HitCase{"default_right_half", 340, 300, "fenwix.dat", "Default"},
                      HitCase{"between_bands", 300, 120, "", ""}, HitCase{"band_top_edge", 300, 100, "", ""},
                      HitCase{"band_bottom_edge", 300, 116, "", ""}, HitCase{"centre_line", 320, 108, "", ""},
                      HitCase{"left_edge", 240, 108, "", ""}, HitCase{"right_edge", 400, 108, "", ""},
                      HitCase{"wider_default_row_outside_columns", 235, 300, "", ""}, HitCase{"title", 300, 70, "", ""},
                      HitCase{"legend_below_row_6", 300, 330, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonthMenu, Layout)
{
    EXPECT_DOUBLE_EQ(MenuRowTop(0), 100);
    EXPECT_DOUBLE_EQ(MenuRowTop(6), 292);
    EXPECT_DOUBLE_EQ(MenuRowTop(7), kMenuLegendTop);
    // Centred text: (640 - 160) / 2 = 240.
    EXPECT_DOUBLE_EQ(MenuTextLeft(640, 160), 240);
    for (std::string_view row : kMenuRows)
        EXPECT_EQ(row.size(), 20u);
}

struct ChooserCase {
    const char* name;
    const char* pick;
    bool confirmed;
    bool yes;             // answer to the monthly (or save) question, where it is asked
    const char* startUp;  // nullptr: nothing is opened
    const char* save;     // nullptr: nothing is saved
};

// A std::string must not be built from a null pointer, so null becomes an empty optional first.
std::optional<std::string> FileOrNone(const char* name)
{
    return name ? std::optional<std::string>(name) : std::nullopt;
}

class ChooserOutcomeTest : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(ChooserOutcomeTest, LeavesFileName)
{
    const ChooserCase& c = GetParam();
    EXPECT_EQ(ChooserResult(c.pick, c.confirmed, c.yes), FileOrNone(c.startUp));
    EXPECT_EQ(SaveChooserResult(c.pick, c.confirmed, c.yes), FileOrNone(c.save));
}

// "default_right" opens fenwix.dat although the answer is No, because a whole file name skips that
// question; the save chooser gives nothing for it. "declined" has Yes for the second question, yet
// the refused confirmation wins.
INSTANTIATE_TEST_SUITE_P(
    MonthMenu, ChooserOutcomeTest,
    ::testing::Values(ChooserCase{"month_monthly", "mar", true, true, "fenwix.mar", "fenwix.mar"},
                      ChooserCase{"month_spend_down", "mar", true, false, "spnd.mar", "spnd.mar"},
                      ChooserCase{"default_left_monthly", "dat", true, true, "fenwix.dat", "fenwix.dat"},
                      ChooserCase{"default_left_spend_down", "dat", true, false, "spnd.dat", "spnd.dat"},
                      ChooserCase{"default_right", "fenwix.dat", true, false, "fenwix.dat", nullptr},
                      ChooserCase{"declined", "jan", false, true, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonthMenu, QuestionsAreSkippedForTheWholeDefaultName)
{
    EXPECT_TRUE(ChooserAsksMonthly("dat"));
    EXPECT_FALSE(ChooserAsksMonthly("fenwix.dat"));
    EXPECT_FALSE(SaveChooserAsks("fenwix.dat"));
    EXPECT_TRUE(SaveChooserAsks("nov"));
}

// The file name's prefix decides, not its month: the default budget is refused just like January.
TEST(MonthMenu, SpendDownModeRefusesMonthlySaves)
{
    EXPECT_TRUE(SaveRefusedForSpendDown("fenwix.jan", true));
    EXPECT_TRUE(SaveRefusedForSpendDown("fenwix.dat", true));
    EXPECT_FALSE(SaveRefusedForSpendDown("fenwix.jan", false));
    EXPECT_FALSE(SaveRefusedForSpendDown("spnd.jan", true));
}

TEST(MonthMenu, ConfirmationText)
{
    EXPECT_EQ(ConfirmText("fenwix.dat"), "You have selected fenwix.dat\n\rIs this O. K.");
}

}  // namespace
}  // namespace klunk
