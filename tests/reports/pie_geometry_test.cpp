/*
 * Checks the numbers behind the expense pie without drawing it: slices, colours, labels, the
 * circles of the raised disc, and the place left for a note. ComputePie turns a ledger and a
 * canvas size into a PieChart, and NoteAreaTop works on that chart afterwards. The chart's base
 * decides the shares: the income as a rule, the expenses above zero when these exceed the income
 * or there is no income, or nothing at all. Amounts count in whole cents, like the ledger's
 * totals, and a notice explains the unusual cases.
 */
#include "reports/pie_geometry.h"

#include "tests/reports/report_test_ledgers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace klunk {
namespace {

using test::HeaderOnly;
using test::PutRow;

// With this size the middle is (320, 240) and the radius R is 480 / 2 - 20 = 220, the numbers that
// the tests below rely on.
constexpr double W = 640;
constexpr double H = 480;

// Income rows then expense rows with the given amounts, closed by the end row; IncomeTotal as given.
Ledger PieLedger(double incomeTotal, std::initializer_list<const char*> expenses, int firstExpenseRow = 3)
{
    Ledger ledger = HeaderOnly();
    for (int r = 2; r < firstExpenseRow; ++r)
        PutRow(ledger, r, 'i', "Pay", "1");
    int r = firstExpenseRow;
    for (const char* amount : expenses) {
        PutRow(ledger, r, 'e', "Expense " + std::to_string(r), amount);
        ++r;
    }
    PutRow(ledger, r, 'f', "VoidXX", "VoidXX");
    // Set by hand rather than summed from the rows, so a test can choose an income of zero, below
    // zero or below the expenses whatever the income rows hold.
    ledger.IncomeTotal = incomeTotal;
    return ledger;
}

// Holds for whatever ledger is given: angles are finite, lie within one turn and do not run
// backwards. Equal ends are allowed, as an amount of zero or less gives an empty slice. A division
// by an income of zero would show up here.
void ExpectAnglesInRange(const PieChart& chart)
{
    for (const PieSlice& s : chart.slices) {
        EXPECT_TRUE(std::isfinite(s.a0) && std::isfinite(s.a1)) << s.row;
        EXPECT_GE(s.a0, 0.0) << s.row;
        EXPECT_LE(s.a0, s.a1) << s.row;
        EXPECT_LE(s.a1, kPieFullTurn) << s.row;
    }
    for (const PieLabel& l : chart.labels)
        EXPECT_TRUE(std::isfinite(l.x) && std::isfinite(l.y)) << l.row;
}

TEST(PieColours, FollowTheRowIndex)
{
    struct Case {
        int row;
        int number;
    };
    // The number is row % 14 + 1, so fourteen colours repeat: row 13 gives 14, row 14 starts again
    // at 1, and row 100 gives 100 % 14 + 1 = 3.
    for (const Case c : {Case{2, 3}, Case{12, 13}, Case{13, 14}, Case{14, 1}, Case{27, 14}, Case{28, 1}, Case{100, 3}})
        EXPECT_EQ(PieColourNumber(c.row), c.number) << c.row;
    // A colour is packed as red + green * 256 + blue * 65536. Number 12 is therefore pure red, and
    // number 14 is red plus green, which is yellow.
    EXPECT_EQ(PieColour(1), 128u * 65536u);
    EXPECT_EQ(PieColour(7), Rgb(192, 192, 192));
    EXPECT_EQ(PieColour(12), 255u);
    EXPECT_EQ(PieColour(14), 255u + 255u * 256u);
}

TEST(ComputePie, SlicesAreSharesOfTheIncomeFromThreeOClock)
{
    // Income fills rows 2 to 12, so the expenses stand at rows 13 and 14, on both sides of the
    // point where the colours start again.
    const PieChart chart = ComputePie(PieLedger(1000, {"     250", "     250"}, 13), W, H);
    ASSERT_EQ(chart.slices.size(), 2u);
    EXPECT_TRUE(chart.notice.empty());
    EXPECT_EQ(chart.base, PieBase::Income);

    const PieSlice& first = chart.slices[0];
    EXPECT_EQ(first.row, 13);
    EXPECT_EQ(first.colourNumber, 14);
    EXPECT_EQ(first.colour, Rgb(255, 255, 0));
    // The running sum starts at 0.000001 instead of 0, so the first slice begins a hair above
    // angle 0. A slice ends at 6.28 * S / base and begins its own share earlier: here 250 of 1000
    // ends at about 1.57, a quarter turn.
    const double S = 0.000001 + 250.0;
    EXPECT_DOUBLE_EQ(first.a0, 6.28 * (S / 1000 - 250.0 / 1000));
    EXPECT_DOUBLE_EQ(first.a1, 6.28 * S / 1000);
    EXPECT_GT(first.a0, 0.0);

    const PieSlice& second = chart.slices[1];
    EXPECT_EQ(second.row, 14);
    EXPECT_EQ(second.colourNumber, 1);
    EXPECT_DOUBLE_EQ(second.a0, first.a1);
    EXPECT_NEAR(second.a1, 3.14, 1e-6);  // half the income: round to 9 o'clock
}

TEST(ComputePie, SlicesCountTheCentsTheTotalsCount)
{
    // 1.005 and 0.285 lie just below their half cents as binary doubles; the totals count 1.01 and 0.29.
    const PieChart chart = ComputePie(PieLedger(2.6, {"   1.005", "   0.285"}), W, H);
    ASSERT_EQ(chart.slices.size(), 2u);
    // Rounded to cents, 1.01 + 0.29 = 1.30 is exactly half of 2.60. The raw amounts add up to 1.29
    // and would end the second slice short of 3.14.
    EXPECT_DOUBLE_EQ(chart.slices[0].a1, 6.28 * (0.000001 + 1.01) / 2.6);
    EXPECT_DOUBLE_EQ(chart.slices[1].a1, 6.28 * (0.000001 + 1.01 + 0.29) / 2.6);
    EXPECT_NEAR(chart.slices[1].a1, 3.14, 1e-5) << "the two slices are exactly half the income";
    // Less than half a cent above the income counts as equal to it, as in the totals.
    EXPECT_EQ(ComputePie(PieLedger(0.12, {"0.124"}), W, H).base, PieBase::Income);
}

TEST(NoteAreaTop, BottomLeftCornerClearOfTheCirclesAndLabels)
{
    PieChart chart = ComputePie(PieLedger(100, {"150"}), W, H);
    // A fixed height in place of a measured font keeps the expected positions exact.
    const double labelHeight = 13;
    // Only the circles: the top edge's corner nearest the chart lies just outside the largest reach.
    chart.labels.clear();
    const double top = NoteAreaTop(chart, 12, 132, 0, labelHeight);
    // The note must start in the lower half, and high enough for six label lines and a margin of 8
    // above the bottom: 480 - 8 - 78 = 394.
    EXPECT_GT(top, H / 2);
    EXPECT_LT(top, H - 8 - 6 * labelHeight) << "room for a few lines at 640 x 480";
    // The note's top right corner, at (132, top), is its point nearest the circles, so it is
    // enough to measure from there. It has to keep 3 clear of the shadow, the outer rim and both
    // the lowest and the highest disc.
    for (const PieCircle& k : {chart.shadowRing, chart.rimOuter, chart.layers.back().dark, chart.layers.front().dark})
        EXPECT_GE(std::hypot(132 - k.centre.x, top - k.centre.y), k.radius + 3);
    // A narrower note fits higher up; the corner panel is never covered.
    EXPECT_LT(NoteAreaTop(chart, 12, 72, 0, labelHeight), top);
    // On a canvas 2000 wide the circles are far from the left edge and put no limit on the note,
    // which leaves the corner panel as the bound.
    EXPECT_GE(NoteAreaTop(ComputePie(PieLedger(100, {"150"}), 2000, 400), 12, 40, 0, 13), kPieCornerPanelBottom);

    // A label that starts inside the note's columns pushes the note below it; one further right does not.
    chart.labels.push_back({3, 100, top + 10, "x", ".x"});
    // The label begins at x = 100, left of the note's right edge at 132. The note moves below it:
    // the label's y, its height of 13, and a gap of 3. At x = 140 the label no longer matters and
    // the earlier top comes back.
    EXPECT_DOUBLE_EQ(NoteAreaTop(chart, 12, 132, 150, labelHeight), top + 10 + labelHeight + 3);
    chart.labels.back().x = 140;
    EXPECT_DOUBLE_EQ(NoteAreaTop(chart, 12, 132, 150, labelHeight), top);
}

TEST(ComputePie, SingleExpenseEqualToIncomeLeavesTheGapBelowThreeOClock)
{
    const PieChart chart = ComputePie(PieLedger(500, {"     500"}), W, H);
    ASSERT_EQ(chart.slices.size(), 1u);
    EXPECT_NEAR(chart.slices[0].a1, 6.28, 1e-6);
    // A turn is taken as 6.28, a little less than 2 * pi, so even a slice of the whole income ends
    // about 0.003 short of its start.
    EXPECT_LT(chart.slices[0].a1, 2 * M_PI);
    EXPECT_TRUE(chart.notice.empty());
}

TEST(ComputePie, LabelsSitAtTheMidAngleOnTheRim)
{
    const Ledger ledger = PieLedger(1000, {"     250", "     100"});
    const PieChart chart = ComputePie(ledger, W, H);
    ASSERT_EQ(chart.labels.size(), 2u);
    const double S = 0.000001 + 250 + 100;
    // The middle of a slice is its end less half its share: 6.28 * (0.35 - 0.05) is about 1.884.
    // The label then lies near (242, 11). The sine is subtracted because y grows downwards while
    // the angles run anticlockwise.
    const double m = 6.28 * (S / 1000 - 100.0 / 2 / 1000);
    const PieLabel& label = chart.labels[1];
    EXPECT_EQ(label.row, 4);
    EXPECT_DOUBLE_EQ(label.x, W / 2 - 10 + std::cos(m) * (H / 2 - 20));
    EXPECT_DOUBLE_EQ(label.y, H / 2 - 20 - std::sin(m) * (H / 2 - 20));
    EXPECT_EQ(label.name, ledger.Items[4].ItemName);
    EXPECT_EQ(label.text, "." + ledger.Items[4].ItemName);
    EXPECT_EQ(label.name.size(), 25u);
}

TEST(ComputePie, CirclesOfTheDrawing)
{
    const PieChart chart = ComputePie(PieLedger(1000, {"10"}), W, H);
    EXPECT_DOUBLE_EQ(chart.R, 220);
    EXPECT_DOUBLE_EQ(chart.shadowRing.centre.x, 330);
    EXPECT_DOUBLE_EQ(chart.shadowRing.centre.y, 250);
    EXPECT_DOUBLE_EQ(chart.shadowRing.radius, 223);
    // The discs go from d = 0 to d = -20, each one up and to the left of the one before, from
    // (330, 250) to (310, 230). That stack gives the pie its thickness. The coloured disc is 1 to
    // the right of the dark one and 1 smaller in radius, so a dark edge remains.
    ASSERT_EQ(chart.layers.size(), 21u);
    EXPECT_EQ(chart.layers.front().d, 0);
    EXPECT_DOUBLE_EQ(chart.layers.front().dark.centre.x, 330);
    EXPECT_DOUBLE_EQ(chart.layers.front().coloured.centre.x, 331);
    EXPECT_DOUBLE_EQ(chart.layers.front().coloured.radius, 219);
    const PieLayer& top = chart.layers.back();
    EXPECT_EQ(top.d, -20);
    EXPECT_DOUBLE_EQ(top.dark.centre.x, 310);
    EXPECT_DOUBLE_EQ(top.dark.centre.y, 230);
    EXPECT_DOUBLE_EQ(top.coloured.centre.x, 311);
    EXPECT_DOUBLE_EQ(top.coloured.centre.y, 230);
    EXPECT_DOUBLE_EQ(chart.rimInner.centre.x, 310);
    EXPECT_DOUBLE_EQ(chart.rimInner.radius, 220);
    EXPECT_DOUBLE_EQ(chart.rimOuter.centre.y, 229);
    EXPECT_DOUBLE_EQ(chart.rimOuter.radius, 222);
}

// A ledger for which the plain share of the income does not tell the whole story, with the base
// and the number of slices it should lead to. Labels come one to a slice, so one count serves for
// both.
struct UnusualCase {
    const char* name;
    Ledger ledger;
    PieBase base;
    std::size_t slices;
};

class ComputePieUnusualTest : public ::testing::TestWithParam<UnusualCase> {};

TEST_P(ComputePieUnusualTest, StaysWithinTheTurnAndSaysWhy)
{
    const PieChart chart = ComputePie(GetParam().ledger, W, H);
    EXPECT_EQ(chart.base, GetParam().base);
    EXPECT_EQ(chart.slices.size(), GetParam().slices);
    EXPECT_EQ(chart.labels.size(), GetParam().slices);
    EXPECT_FALSE(chart.notice.empty());
    ExpectAnglesInRange(chart);
    if (chart.base == PieBase::Expenses) {
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(chart.slices.empty());
        EXPECT_NEAR(chart.slices.back().a1, 6.28, 1e-6);  // all the expenses make the whole chart
    }
}

// The base follows the amounts in cents. 0.125 counts as 0.13 and is above 0.12, so the expenses
// become the base. 30, -20 and 10 stay within 100 and keep the income as the base, but the amount
// below zero still calls for a notice. Expenses of 0 and a blank leave nothing to share out, hence
// no slices.
INSTANTIATE_TEST_SUITE_P(
    Ledgers, ComputePieUnusualTest,
    ::testing::Values(UnusualCase{"no_expense_row", test::Budget(3, 0), PieBase::Nothing, 0},
                      UnusualCase{"empty_expense_list", test::Budget(3, 0, 'n'), PieBase::Nothing, 0},
                      UnusualCase{"zero_income", PieLedger(0, {"30", "10"}), PieBase::Expenses, 2},
                      UnusualCase{"negative_income", PieLedger(-50, {"30", "10"}), PieBase::Expenses, 2},
                      UnusualCase{"zero_income_zero_expenses", PieLedger(0, {"0", "  "}), PieBase::Nothing, 0},
                      UnusualCase{"expenses_above_income", PieLedger(100, {"80", "70"}), PieBase::Expenses, 2},
                      UnusualCase{"half_a_cent_above", PieLedger(0.12, {"0.125"}), PieBase::Expenses, 1},
                      UnusualCase{"negative_amount", PieLedger(100, {"30", "-20", "10"}), PieBase::Income, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The note says the expenses are above the income exactly when the listing's totals say so, in cents.
struct AboveCase {
    const char* name;
    const char* income;
    std::vector<const char*> expenses;
    bool above;
};

class PieAboveIncomeTest : public ::testing::TestWithParam<AboveCase> {};

TEST_P(PieAboveIncomeTest, NoteMatchesTheTotals)
{
    const AboveCase& c = GetParam();
    Ledger ledger = HeaderOnly();
    PutRow(ledger, 2, 'i', "Pay", c.income);
    int r = 3;
    for (const char* amount : c.expenses) {
        PutRow(ledger, r, 'e', "Expense " + std::to_string(r), amount);
        ++r;
    }
    PutRow(ledger, r, 'f', "VoidXX", "VoidXX");
    // Unlike PieLedger, this takes both totals from the rows, so the pie is compared with the very
    // figures that the listing shows.
    RecomputeTotals(ledger);
    // Checks the case itself first: if the totals disagree with its flag, a comparison with the
    // notice would mean nothing.
    ASSERT_EQ(ledger.ExpenseTotal > ledger.IncomeTotal, c.above) << "the listing's totals";
    const PieChart chart = ComputePie(ledger, W, H);
    // Looks for this exact wording. With 150 and -50 against 100 the notice speaks of "the
    // expenses above zero" instead, which does not contain the phrase, so the case rightly counts
    // as not above.
    EXPECT_EQ(chart.notice.find("The expenses are above the income") != std::string::npos, c.above) << chart.notice;
    ExpectAnglesInRange(chart);
}

INSTANTIATE_TEST_SUITE_P(Ledgers, PieAboveIncomeTest,
                         ::testing::Values(AboveCase{"equal_after_a_refund", "100", {"150", "-50"}, false},
                                           AboveCase{"equal", "100", {"60", "40"}, false},
                                           AboveCase{"above", "100", {"80", "70"}, true},
                                           AboveCase{"above_despite_a_refund", "100", {"150", "-49.99"}, true},
                                           AboveCase{"half_a_cent_counts_a_cent_above", "0.12", {"0.125"}, true},
                                           AboveCase{"below_half_a_cent_counts_equal", "0.12", {"0.124"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComputePie, RefundBringingTheExpensesDownToTheIncomeDrawsTheSlicesAboveZero)
{
    Ledger ledger = HeaderOnly();
    PutRow(ledger, 2, 'i', "Pay", "100");
    PutRow(ledger, 3, 'e', "Rent", "150");
    PutRow(ledger, 4, 'e', "Refund", "-50");
    PutRow(ledger, 5, 'f', "VoidXX", "VoidXX");
    RecomputeTotals(ledger);
    const PieChart chart = ComputePie(ledger, W, H);
    EXPECT_EQ(chart.base, PieBase::Expenses);
    // The base adds up the amounts above zero, 150, and not the net 100. Rent therefore fills the
    // whole turn; measured against the income of 100 it would have run to one and a half turns.
    EXPECT_DOUBLE_EQ(chart.baseTotal, 150);
    EXPECT_EQ(chart.notice, "The expenses above zero are above the income: each slice shows its share of them. "
                            "Negative amounts are drawn as empty slices.");
}

TEST(ComputePie, ExpensesAboveIncomeAreSharesOfTheExpenses)
{
    const PieChart chart = ComputePie(PieLedger(100, {"150", "50"}), W, H);
    ASSERT_EQ(chart.slices.size(), 2u);
    // 150 + 50 = 200 becomes the whole turn, so the first slice ends at three quarters of it,
    // about 4.71.
    EXPECT_DOUBLE_EQ(chart.baseTotal, 200);
    EXPECT_NEAR(chart.slices[0].a1, 6.28 * 0.75, 1e-6);
}

TEST(ComputePie, NegativeAmountIsAnEmptySliceThatMovesNothing)
{
    const PieChart chart = ComputePie(PieLedger(100, {"30", "-20", "10"}), W, H);
    ASSERT_EQ(chart.slices.size(), 3u);
    // The running sum goes 30, 30, 40. The negative amount begins and ends where the first slice
    // ended, and the third goes on from there to 40 of 100.
    EXPECT_DOUBLE_EQ(chart.slices[1].a0, chart.slices[0].a1);
    EXPECT_DOUBLE_EQ(chart.slices[1].a1, chart.slices[1].a0);
    EXPECT_DOUBLE_EQ(chart.slices[2].a0, chart.slices[0].a1);
    EXPECT_NEAR(chart.slices[2].a1, 6.28 * 0.4, 1e-6);
}

TEST(ComputePie, ExpenseSectionWithoutEndRowStopsAtRow100)
{
    Ledger ledger = HeaderOnly();
    for (int r = 2; r <= kLastRow; ++r)
        PutRow(ledger, r, 'e', "Row " + std::to_string(r), "1");
    // Well above the 99 expenses of 1 each, so the income stays the base and the row limit is the
    // one thing under test.
    ledger.IncomeTotal = 1000;
    const PieChart chart = ComputePie(ledger, W, H);
    ASSERT_EQ(chart.slices.size(), 99u);
    EXPECT_EQ(chart.slices.back().row, kLastRow);
    ExpectAnglesInRange(chart);
}

TEST(ComputePie, EveryRowUpToTheEndRowCounts)
{
    Ledger ledger = PieLedger(1000, {"100", "100"});
    // Overwrites the end row that PieLedger put at row 5, so a new one has to follow at row 7. The
    // blank row still takes up a slice of no width, which makes four slices for three amounts.
    PutRow(ledger, 5, ' ', "", "        ");  // a blank row inside the expense section
    PutRow(ledger, 6, 'e', "After blank", "100");
    PutRow(ledger, 7, 'f', "VoidXX", "VoidXX");
    const PieChart chart = ComputePie(ledger, W, H);
    ASSERT_EQ(chart.slices.size(), 4u);
    EXPECT_EQ(chart.slices[3].row, 6);
    EXPECT_NEAR(chart.slices[3].a1, 6.28 * 0.3, 1e-6);
}

}  // namespace
}  // namespace klunk
