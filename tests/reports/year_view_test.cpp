// The year at a glance without a window: items paired by name, dashes, totals, damaged and missing files, the
// layout's columns and wrapping, and the CSV of a small hand-made year (tests/reports/data/year).

#include "budgetfiles/budget_format.h"
#include "reports/listing_layout.h"
#include "reports/year_view.h"
#include "tests/budgetfiles/temp_folder.h"
#include "tests/reports/report_test_ledgers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace klunk::test {
namespace {

using Cents = std::optional<long long>;
// No figure at all, as opposed to a figure of zero: the layout shows it as "-" and the CSV as an
// empty field.
constexpr Cents kDash = std::nullopt;

// Ends in a slash because file names are appended to it directly.
const std::string kYearFolder = std::string(KLUNK_REPORTS_DATA) + "/year/";

// A budget of named expense rows after one income row, with its totals computed.
struct Row {
    const char* name;
    const char* amount;
};
// Headers take rows 0 and 1, the income row 2 and the expenses follow from row 3. The same shape
// serves as budget and as spend-down sheet; in a sheet the expense amounts are what is left of
// each item.
Ledger Expenses(std::initializer_list<Row> rows, const char* income = "1000")
{
    Ledger ledger = HeaderOnly();
    int r = 2;
    PutRow(ledger, r++, 'i', "Pay", income);
    for (const Row& row : rows)
        PutRow(ledger, r++, 'e', row.name, row.amount);
    PutRow(ledger, r, 'f', "VoidXX", "VoidXX");
    RecomputeTotals(ledger);
    return ledger;
}

// Stands for a file that was loaded well, so the view can be tested without touching the disk.
YearFile Read(Ledger ledger)
{
    YearFile file;
    file.state = YearFile::State::Read;
    file.ledger = std::move(ledger);
    return file;
}

// Stands for a file that could not be used: it has a message and an empty ledger. The messages in
// these tests separate their lines with '\r'.
YearFile Damaged(std::string message)
{
    YearFile file;
    file.state = YearFile::State::Damaged;
    file.message = std::move(message);
    return file;
}

// A missing budget or sheet is passed to MatchItems() as a null pointer. The expected items are in
// order, each with planned, left and spent in cents.
struct MatchCase {
    const char* name;
    std::optional<Ledger> budget;
    std::optional<Ledger> sheet;
    std::vector<YearItem> items;
};
// GoogleTest finds this by its name and uses it to show the parameter, which would otherwise be
// printed as raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class MatchItemsTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchItemsTest, PairsByName)
{
    const MatchCase& c = GetParam();
    const std::vector<YearItem> items = MatchItems(c.budget ? &*c.budget : nullptr, c.sheet ? &*c.sheet : nullptr);
    // Stops on a different count, since the loop below indexes both lists.
    ASSERT_EQ(items.size(), c.items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].name, c.items[i].name) << i;
        EXPECT_EQ(items[i].planned, c.items[i].planned) << items[i].name;
        EXPECT_EQ(items[i].left, c.items[i].left) << items[i].name;
        EXPECT_EQ(items[i].spent, c.items[i].spent) << items[i].name;
    }
}

// Spent is planned less left, with a dash taken as zero: Food is 200 - 50 = 150, and Gift, in the
// sheet alone, is 0 - 5 = -5. Halves round towards the larger number, so 0.125 becomes 13 cents
// but -0.125 becomes -12; Gum then gives -12 - 1 = -13.
INSTANTIATE_TEST_SUITE_P(
    Year, MatchItemsTest,
    ::testing::Values(
        // The sheet's order does not matter; the budget's does.
        MatchCase{"by_name_in_budget_order",
                  Expenses({{"Rent", "500"}, {"Food", "200"}}),
                  Expenses({{"Food", "50"}, {"Rent", "0"}}),
                  {{"Rent", 50000, 0, 50000}, {"Food", 20000, 5000, 15000}}},
        // An item on one side only: a dash on the other, counted as zero, so Spent adds up to the month's.
        MatchCase{"one_side_only_counts_the_other_as_zero",
                  Expenses({{"Rent", "500"}, {"Car", "80"}}),
                  Expenses({{"Rent", "100"}, {"Gift", "5"}}),
                  {{"Rent", 50000, 10000, 40000}, {"Car", 8000, kDash, 8000}, {"Gift", kDash, 500, -500}}},
        // Names are compared as stored: the case counts, the blanks that fill the field do not.
        MatchCase{"names_compare_exactly",
                  Expenses({{"Rent", "500"}}),
                  Expenses({{"rent", "100"}}),
                  {{"Rent", 50000, kDash, 50000}, {"rent", kDash, 10000, -10000}}},
        MatchCase{"a_name_twice_pairs_in_order",
                  Expenses({{"Bus", "30"}, {"Bus", "40"}}),
                  Expenses({{"Bus", "10"}, {"Bus", "20"}, {"Bus", "1"}}),
                  {{"Bus", 3000, 1000, 2000}, {"Bus", 4000, 2000, 2000}, {"Bus", kDash, 100, -100}}},
        MatchCase{"overspent_leaves_less_than_nothing",
                  Expenses({{"Fun", "50"}}),
                  Expenses({{"Fun", "-12.5"}}),
                  {{"Fun", 5000, -1250, 6250}}},
        // Each amount is rounded to cents first, halves up, as the totals count it.
        MatchCase{"half_cents",
                  Expenses({{"Candy", "0.125"}, {"Gum", "-0.125"}}),
                  Expenses({{"Candy", "0.124"}, {"Gum", "0.005"}}),
                  {{"Candy", 13, 12, 1}, {"Gum", -12, 1, -13}}},
        MatchCase{"no_sheet", Expenses({{"Rent", "500"}}), std::nullopt, {{"Rent", 50000, kDash, 50000}}},
        MatchCase{"no_budget", std::nullopt, Expenses({{"Rent", "7"}}), {{"Rent", kDash, 700, -700}}},
        // Income rows are no items, and a budget without expenses has none.
        MatchCase{"income_only", Expenses({}), Expenses({}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What is left decides, not what was spent. Exactly zero left is not overspent, and neither is an
// item without a sheet amount.
TEST(YearItem, OverspentOnlyBelowZero)
{
    EXPECT_TRUE((YearItem{"Fun", 5000, -1, 5001}).overspent());
    EXPECT_FALSE((YearItem{"Fun", 5000, 0, 5000}).overspent());
    EXPECT_FALSE((YearItem{"Fun", 5000, kDash, kDash}).overspent());
}

TEST(YearView, DashesWhereAFileIsMissing)
{
    YearFiles files;
    // Months are indexed from 0 for January. This one has 1000 income, 500 expenses and 120 left,
    // so its balance is 500 and its spent 500 - 120 = 380.
    files[0] = {Read(Expenses({{"Rent", "500"}})), Read(Expenses({{"Rent", "120"}}))};
    files[1].budget = Read(Expenses({{"Rent", "600"}}, "900"));  // no sheet
    files[2].sheet = Read(Expenses({{"Rent", "70"}}));           // a sheet without a budget
    // -1 means that no month is in use, which leaves the choice of the item month to the view.
    const YearView view = BuildYearView(files, -1);

    EXPECT_EQ(view.months[0].label, "JAN");
    EXPECT_EQ(view.months[11].label, "DEC");
    EXPECT_EQ(view.months[0].figures, (YearFigures{100000, 50000, 50000, 12000, 38000}));
    // A dash counts as zero in Spent, so the year's Spent is its Expenses less its Left.
    EXPECT_EQ(view.months[1].figures, (YearFigures{90000, 60000, 30000, kDash, 60000}));
    // The sheet has an income row of 1000 as well, but income is taken from the budget, so it
    // stays a dash here. Spent is 0 - 70.
    EXPECT_EQ(view.months[2].figures, (YearFigures{kDash, kDash, kDash, 7000, -7000}));
    EXPECT_EQ(view.months[3].figures, YearFigures{});
    // Each column over the months that have a figure in it.
    EXPECT_EQ(view.totals, (YearFigures{190000, 110000, 80000, 19000, 91000}));
    // Holds although February has no sheet and March no budget: 1100 - 190 = 910, the same as 380
    // + 600 - 70.
    EXPECT_EQ(*view.totals[kYearSpent], *view.totals[kYearExpenses] - *view.totals[kYearLeft]);
    EXPECT_TRUE(view.anyRead);
    // The latest month with a sheet, when the month in use is no month.
    EXPECT_EQ(view.itemMonth, 2);
    ASSERT_EQ(view.items.size(), 1u);
    // March has a sheet but no budget, so its one item has no planned amount.
    EXPECT_EQ(view.items[0], (YearItem{"Rent", kDash, 7000, -7000}));
}

TEST(YearView, NegativeBalanceAndOverspentMonth)
{
    YearFiles files;
    files[4] = {Read(Expenses({{"Rent", "1200.5"}})), Read(Expenses({{"Rent", "-0.5"}}))};
    const YearView view = BuildYearView(files, -1);
    // An overdrawn sheet adds to what was spent: 1200.50 - (-0.50) = 1201.00, while the balance is
    // 1000 - 1200.50 = -200.50.
    EXPECT_EQ(view.months[4].figures, (YearFigures{100000, 120050, -20050, -50, 120100}));
    EXPECT_EQ(view.totals, view.months[4].figures);
}

TEST(YearView, EmptyYearHasNoTotalsAndNoItemMonth)
{
    const YearView view = BuildYearView(YearFiles{}, -1);
    EXPECT_FALSE(view.anyRead);
    EXPECT_EQ(view.totals, YearFigures{});
    EXPECT_EQ(view.itemMonth, -1);
    // The CSV keeps its shape without data: twelve months and a total line, each with five empty
    // fields, and CRLF line ends.
    EXPECT_EQ(YearCsv(view), "Month,Income,Expenses,Balance,Left,Spent\r\n"
                             "JAN,,,,,\r\nFEB,,,,,\r\nMAR,,,,,\r\nAPR,,,,,\r\nMAY,,,,,\r\nJUN,,,,,\r\n"
                             "JUL,,,,,\r\nAUG,,,,,\r\nSEP,,,,,\r\nOCT,,,,,\r\nNOV,,,,,\r\nDEC,,,,,\r\n"
                             "Total,,,,,\r\n");
}

TEST(YearView, DamagedFileLeavesItsMonthWithoutFiguresAndOutOfTheTotals)
{
    YearFiles files;
    files[0] = {Read(Expenses({{"Rent", "500"}})), Read(Expenses({{"Rent", "100"}}))};
    // The budget of this month is fine and just its sheet is damaged; the next month is the other
    // way round. Either way the whole month loses its figures, so no half-known month gets into
    // the totals.
    files[1] = {Read(Expenses({{"Rent", "500"}})), Damaged("The budget file \"spnd.feb\" is damaged.\rWhy.")};
    files[2] = {Damaged("The budget file \"fenwix.mar\" is damaged.\rWhy."), Read(Expenses({{"Rent", "1"}}))};
    const YearView view = BuildYearView(files, 1);

    EXPECT_EQ(view.months[1].figures, YearFigures{});
    EXPECT_EQ(view.months[1].messages, std::vector<std::string>{"The budget file \"spnd.feb\" is damaged.\rWhy."});
    EXPECT_EQ(view.months[2].figures, YearFigures{});
    EXPECT_EQ(view.months[2].messages.size(), 1u);
    // January is the one month left with figures, so the year's totals must equal it.
    EXPECT_EQ(view.totals, view.months[0].figures);
    // The chosen month shows its message instead of items.
    EXPECT_EQ(view.itemMonth, 1);
    EXPECT_TRUE(view.items.empty());
    EXPECT_EQ(view.itemMessages, view.months[1].messages);
}

TEST(YearView, ItemMonthIsTheChosenOneElseTheLatestSheetElseTheLatestBudget)
{
    YearFiles files;
    files[1] = {Read(Expenses({{"A", "1"}})), Read(Expenses({{"A", "1"}}))};
    files[5] = {Read(Expenses({{"B", "1"}})), Read(Expenses({{"B", "1"}}))};
    files[9].budget = Read(Expenses({{"C", "1"}}));
    EXPECT_EQ(BuildYearView(files, 9).itemMonth, 9);
    // A chosen month is kept even if it has nothing to show; the fallbacks are for -1.
    EXPECT_EQ(BuildYearView(files, 3).itemMonth, 3) << "the month in use, even without files";
    EXPECT_EQ(BuildYearView(files, -1).itemMonth, 5);
    // With both sheets taken away the budgets of months 1, 5 and 9 remain, so the choice falls to
    // the latest of those.
    files[1].sheet = {};
    files[5].sheet = {};
    EXPECT_EQ(BuildYearView(files, -1).itemMonth, 9);
}

struct MonthCase {
    const char* file;
    int month;
};
class MonthOfFileTest : public ::testing::TestWithParam<MonthCase> {};
TEST_P(MonthOfFileTest, Reads)
{
    // The result is 0 for January to 11 for December, or -1 for a name that is not a month's file.
    EXPECT_EQ(MonthOfFile(GetParam().file), GetParam().month);
}
// Both parts of the name must match: a known ending after an unknown stem gives -1, as does a
// known stem with an unknown ending. Capitals are not accepted.
INSTANTIATE_TEST_SUITE_P(Year, MonthOfFileTest,
                         ::testing::Values(MonthCase{"fenwix.jan", 0}, MonthCase{"spnd.mar", 2},
                                           MonthCase{"fenwix.dec", 11}, MonthCase{"fenwix.dat", -1}, MonthCase{"", -1},
                                           MonthCase{"fenwix.xyz", -1}, MonthCase{"other.jan", -1},
                                           MonthCase{"FENWIX.JAN", -1}));

// Seven units a character, as a monospaced font.
int Width(std::string_view text, bool)
{
    return 7 * static_cast<int>(text.size());
}

// Gives the first match in cell order. Where an amount stands twice in a row, as planned and spent
// do for an item without a sheet amount, that is the earlier cell.
const YearCell* CellWith(const YearRow& row, std::string_view text)
{
    for (const YearCell& cell : row)
        if (cell.text == text)
            return &cell;
    return nullptr;
}

TEST(YearLayout, AmountsEndAtTheirColumnsAndOverspentItemsAreRed)
{
    YearFiles files;
    // January's expenses are 1234.50 + 50 = 1284.50, which puts the balance at -284.50. Rent has
    // no sheet row, so its left amount is a dash.
    files[0] = {Read(Expenses({{"Rent", "1234.5"}, {"Fun", "50"}})), Read(Expenses({{"Fun", "-10"}}))};
    const YearView view = BuildYearView(files, 0);
    const std::vector<YearRow> rows = LayoutYear(view, Width, kYearScreenGeometry);

    // Title, headings, twelve months, totals, what they count, the items' headings, two items.
    ASSERT_EQ(rows.size(), 2u + 12 + 1 + 1 + 1 + 2);
    // Rows 0 and 1 are the title and the headings, so month m is in row m + 2, the total in row 14
    // and the first item in row 17.
    const YearRow& jan = rows[2];
    ASSERT_NE(CellWith(jan, "JAN"), nullptr);
    EXPECT_EQ(CellWith(jan, "JAN")->x, 0);
    const YearCell* expenses = CellWith(jan, "1,284.50");
    ASSERT_NE(expenses, nullptr);
    // Amounts are right-aligned: the cell's start plus the text's width must land on the column's
    // edge.
    EXPECT_EQ(expenses->x + Width(expenses->text, false), kYearScreenGeometry.columnRight[kYearExpenses]);
    EXPECT_EQ(CellWith(jan, "-284.50")->colour, kListingNegativeBalanceColour) << "negative balance";
    EXPECT_EQ(CellWith(jan, "-10.00")->colour, kListingNegativeBalanceColour) << "less than nothing left";
    EXPECT_EQ(CellWith(jan, "1,000.00")->colour, kListingAmountColour);

    const YearRow& feb = rows[3];
    // One label and five dashes. A month without files still fills all its columns.
    ASSERT_EQ(feb.size(), 6u);
    for (std::size_t c = 1; c < feb.size(); ++c) {
        EXPECT_EQ(feb[c].text, "-");
        EXPECT_EQ(feb[c].colour, kYearDashColour);
        // Cell 0 is the label, so cell c belongs to column c - 1.
        EXPECT_EQ(feb[c].x + Width("-", false), kYearScreenGeometry.columnRight[c - 1]);
    }
    EXPECT_EQ(rows[14][0].text, "Total");
    ASSERT_EQ(rows[15].size(), 1u);
    EXPECT_EQ(rows[15][0].text, kYearTotalsNote);
    EXPECT_EQ(rows[15][0].colour, kYearDashColour);
    EXPECT_EQ(rows[16][0].text, "Items of January");

    const YearRow& rent = rows[17];
    EXPECT_EQ(rent[0].colour, kListingExpenseNameColour);
    // Items share the months' columns, with the planned amount under the balance. "1,234.50" is 8
    // characters of 7 units.
    EXPECT_EQ(CellWith(rent, "1,234.50")->x + 7 * 8, kYearScreenGeometry.columnRight[kYearBalance]);
    EXPECT_EQ(CellWith(rent, "-")->colour, kYearDashColour);
    const YearRow& fun = rows[18];
    // Overspending colours the whole row, the name included, not just the negative amount.
    for (const YearCell& cell : fun)
        EXPECT_EQ(cell.colour, kListingNegativeBalanceColour) << cell.text;
    EXPECT_NE(CellWith(fun, "60.00"), nullptr) << "spent 50 - (-10)";

    // Nothing reaches past the right edge of the design.
    for (const YearRow& row : rows)
        for (const YearCell& cell : row)
            EXPECT_LE(cell.x + Width(cell.text, cell.localText), 640) << cell.text;
}

TEST(YearLayout, MessagesWrapWithinTheLineAndStayWhole)
{
    // The run of 120 letters is 840 units wide, more than the 640 of the whole design, so wrapping
    // at blanks is not enough and the word itself has to be split.
    const std::string path = "/home/someone/" + std::string(120, 'x') + "/fenwix.mar";
    const std::string message = "The budget file \"" + path + "\" is damaged.\rIts last row lacks lines.";
    YearFiles files;
    files[2].budget = Damaged(message);
    const YearView view = BuildYearView(files, -1);
    const std::vector<YearRow> rows = LayoutYear(view, Width, kYearScreenGeometry);

    // MAR's label, then its message from messageX, on as many lines as it takes.
    const std::size_t mar = 4;
    EXPECT_EQ(rows[mar][0].text, "MAR");
    std::string joined;
    std::size_t r = mar;
    // Message lines end in a cell marked localText, while a month's figures do not, so the loop
    // stops at the row after the message.
    for (; rows[r].back().localText; ++r) {
        const YearCell& line = rows[r].back();
        EXPECT_EQ(line.x, kYearScreenGeometry.messageX);
        EXPECT_EQ(line.colour, kYearMessageColour);
        EXPECT_LE(line.x + Width(line.text, true), kYearScreenGeometry.right) << line.text;
        joined += line.text;
    }
    EXPECT_GT(r - mar, 2u);
    EXPECT_EQ(rows[r][0].text, "APR") << "the next month follows the message";
    std::string expected = message;
    // Blanks may vanish where a line is broken, so they are removed from both sides before
    // comparing. The '\r' is removed from the expected text alone, which means that none may be
    // left in a cell.
    std::erase(expected, ' ');
    std::erase(expected, '\r');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, expected) << "no character lost to the wrapping";
}

// Budget-file text of one month: headers, then expense rows of `amount`, `count` of them.
std::string MonthBytes(int count, const std::string& amount, const std::string& income = "")
{
    std::string bytes = "h\r\nBudget for July\r\n0\r\nh\r\n07-01-1996\r\n0\r\n";
    if (!income.empty())
        bytes += "i\r\nPay\r\n" + income + "\r\n";
    for (int i = 0; i < count; ++i)
        bytes += "e\r\nItem " + std::to_string(i) + "\r\n" + amount + "\r\n";
    return bytes;
}

// The largest year there can be: 98 expenses at the limit planned each month, 98 at minus the limit left.
YearFiles LargestYear()
{
    YearFiles files;
    Ledger budget;
    Ledger sheet;
    // Two headers and 98 expenses make 100 rows. Each month plans 98 * 99,999,999,999.99 =
    // 9,799,999,999,999.02 and has the same amount left below zero, so its spent is twice that.
    FillLedger(MonthBytes(98, "99999999999.99"), budget);
    FillLedger(MonthBytes(98, "-99999999999.99"), sheet);
    RecomputeTotals(budget);
    RecomputeTotals(sheet);
    // All twelve months get the same pair, which makes the year's totals as wide as they can be.
    for (YearMonthFiles& month : files)
        month = {Read(budget), Read(sheet)};
    return files;
}

// Every text of a line ends `gap` before the next starts, within 0 … right.
void ExpectRoomy(const std::vector<YearRow>& rows, const YearTextWidth& width, int right, int gap)
{
    for (const YearRow& row : rows) {
        std::vector<YearCell> cells = row;
        // Cells need not be stored from left to right, so a copy is sorted by position before
        // neighbours are compared.
        std::sort(cells.begin(), cells.end(), [](const YearCell& a, const YearCell& b) { return a.x < b.x; });
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int end = cells[i].x + width(cells[i].text, cells[i].localText);
            EXPECT_GE(cells[i].x, 0) << cells[i].text;
            EXPECT_LE(end, right) << cells[i].text;
            // The last cell has no neighbour; for it the right edge is the limit.
            if (i + 1 < cells.size()) {
                EXPECT_LE(end + gap, cells[i + 1].x) << cells[i].text << " runs into " << cells[i + 1].text;
            }
        }
    }
}

// One layout to try with one font. Widths and geometry share the same unit, whichever the geometry
// is made for.
struct GeometryCase {
    const char* name;
    YearGeometry geometry;
    int characterWidth;  // units a character, as a font that wide
};

class LargestYearTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(LargestYearTest, EveryAmountFitsWithAGap)
{
    const GeometryCase& c = GetParam();
    const YearView view = BuildYearView(LargestYear(), 0);
    // Twelve months of 98 items, each spending the limit twice, once planned and once overdrawn:
    // 235,199,999,999,976.48 in all.
    EXPECT_EQ(view.totals[kYearSpent], 12 * 98 * 2 * kAmountCentsLimit);
    const YearTextWidth width = [&c](std::string_view text, bool) {
        return c.characterWidth * static_cast<int>(text.size());
    };
    const std::vector<YearRow> rows = LayoutYear(view, width, c.geometry);
    ExpectRoomy(rows, width, c.geometry.right, c.geometry.gap);

    // The Total line keeps its label and its amounts whole.
    const auto total = std::find_if(rows.begin(), rows.end(),
                                    [](const YearRow& row) { return !row.empty() && row[0].text == "Total"; });
    ASSERT_NE(total, rows.end());
    EXPECT_EQ(total->at(0).x, 0);
    bool spent = false;
    // Amounts this wide may push part of the total onto a second line, so the label's row and the
    // one after it are both searched.
    for (auto row = total; row != rows.end() && row - total < 2; ++row)
        spent = spent || CellWith(*row, "235,199,999,999,976.48") != nullptr;
    EXPECT_TRUE(spent);
    // Every month's figures are there, none cut.
    int figures = 0;
    // With no income, the balance and the amount left are the same number in each month, so it
    // must appear 2 * 12 = 24 times.
    for (const YearRow& row : rows)
        for (const YearCell& cell : row)
            figures += cell.text == "-9,799,999,999,999.02";  // the balance and what is left
    EXPECT_EQ(figures, 24);
    // A short item name keeps the line of its amounts.
    const auto item = std::find_if(rows.begin(), rows.end(),
                                   [](const YearRow& row) { return !row.empty() && row[0].text == "Item 0"; });
    ASSERT_NE(item, rows.end());
    // Name, planned, left and spent share one row.
    EXPECT_EQ(item->size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Year, LargestYearTest,
                         ::testing::Values(GeometryCase{"screen", kYearScreenGeometry, 7},
                                           GeometryCase{"screen_wide_font", kYearScreenGeometry, 8},
                                           GeometryCase{"page", kYearPrintGeometry, 111}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(YearLayout, AnOrdinaryYearKeepsOneLineAMonth)
{
    YearFiles files;
    files[0] = {Read(Expenses({{"Rent", "1234.5"}})), Read(Expenses({{"Rent", "10"}}))};
    const std::vector<YearRow> rows = LayoutYear(BuildYearView(files, 0), Width, kYearScreenGeometry);
    // Title and headings, twelve months, total, note, the items' heading and one item. Any month
    // broken over two lines would raise the count.
    EXPECT_EQ(rows.size(), 2u + 12 + 1 + 1 + 1 + 1);
    ExpectRoomy(rows, Width, kYearScreenGeometry.right, kYearScreenGeometry.gap);
}

TEST(YearLayout, PrintedLinesPerPage)
{
    // The counts fit lines set 240 twips apart of which the last must fit whole. With a height of
    // 300 the 65th ends at 64 * 240 + 300 = 15660, but a 66th would end at 15900, past 15840. A
    // page too low for a line still gets one, so that printing can move on.
    EXPECT_EQ(YearPrintLinesPerPage(240, 15840), 66);
    EXPECT_EQ(YearPrintLinesPerPage(300, 15840), 65);
    EXPECT_EQ(YearPrintLinesPerPage(240, 100), 1);
}

TEST(YearFiles, ReadsThroughTheLoaderAndNamesDamagedFiles)
{
    const YearFiles files = ReadYearFiles(kYearFolder, 1996, 1996);
    EXPECT_EQ(files[0].budget.state, YearFile::State::Read);
    EXPECT_EQ(files[2].budget.state, YearFile::State::Missing);
    EXPECT_EQ(files[2].sheet.state, YearFile::State::Read);
    // Budget and sheet are judged separately here: April's budget is damaged while its sheet is
    // read. Dropping the month's figures is left to BuildYearView().
    ASSERT_EQ(files[3].budget.state, YearFile::State::Damaged);
    EXPECT_NE(files[3].budget.message.find(kYearFolder + "fenwix.apr"), std::string::npos) << files[3].budget.message;
    EXPECT_EQ(files[3].sheet.state, YearFile::State::Read);
}

TEST(YearFiles, SpecialAndOversizedFilesAreDamagedNotMissing)
{
    TempFolder home;
    // A folder with the name of a budget file cannot be read as one, but the name is taken, so it
    // must not count as missing.
    std::filesystem::create_directory(home.file("fenwix.may"));
    // Ten bytes beyond the size the loader accepts.
    WriteBytes(home.file("spnd.may"), std::string(kMaxBudgetFileSize + 10, 'e'));
    const YearFiles files = ReadYearFiles(home.home(), 2026, 2026);
    EXPECT_EQ(files[4].budget.state, YearFile::State::Damaged);
    EXPECT_EQ(files[4].sheet.state, YearFile::State::Damaged);
    EXPECT_FALSE(files[4].budget.message.empty());
    EXPECT_FALSE(files[4].sheet.message.empty());
    // Two entries went in and two must be there afterwards, so reading left no file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.home()), std::filesystem::directory_iterator()), 2)
        << "nothing made";
}

TEST(YearCsvExport, HandMadeYear)
{
    const YearCsvExport out = ExportYearCsv(kYearFolder, 1996, 1996);
    // April's damaged budget does not fail the export as long as other months can be read; it is
    // named in the error text.
    EXPECT_EQ(out.exitCode, 0);
    // An empty field is a dash. February has no sheet, so its spent equals its expenses, and the
    // total's spent is 1250.26 - 195.62 = 1054.64.
    EXPECT_EQ(out.csv, "Month,Income,Expenses,Balance,Left,Spent\r\n"
                       "JAN,1000.00,750.13,249.87,75.50,674.63\r\n"
                       "FEB,1000.01,500.00,500.01,,500.00\r\n"
                       "MAR,,,,120.00,-120.00\r\n"
                       "APR,,,,,\r\n"
                       "MAY,,,,,\r\nJUN,,,,,\r\nJUL,,,,,\r\nAUG,,,,,\r\nSEP,,,,,\r\nOCT,,,,,\r\nNOV,,,,,\r\n"
                       "DEC,0.26,0.13,0.13,0.12,0.01\r\n"
                       "Total,2000.27,1250.26,750.01,195.62,1054.64\r\n");
    EXPECT_NE(out.error.find("\"" + kYearFolder + "fenwix.apr\" is damaged.\n"), std::string::npos) << out.error;
    // Messages carry '\r' between their lines, which must have become '\n' for the terminal.
    EXPECT_EQ(out.error.find('\r'), std::string::npos);
    EXPECT_EQ(out.error.back(), '\n');
}

// A file whose only fault is its amounts counts them as its message says, in the view and the CSV alike; the
// message is still named, below the month's figures and on standard error.
struct CountedMonthCase {
    // csvLine is July's whole line as exported; named is a piece of text that both the note in the
    // view and the error output must contain.
    const char* name;
    std::string budget;
    std::string csvLine;
    std::string named;
};

class CountedMonthTest : public ::testing::TestWithParam<CountedMonthCase> {};

TEST_P(CountedMonthTest, FiguresShowAndTheAmountsAreNamed)
{
    const CountedMonthCase& c = GetParam();
    TempFolder home;
    WriteBytes(home.file("fenwix.jul"), c.budget);
    // The sheet has 10 left for its one item, which gives the 10.00 in the expected lines.
    WriteBytes(home.file("spnd.jul"), MonthBytes(1, "10"));

    const YearFiles files = ReadYearFiles(home.home(), 1996, 1996);
    EXPECT_EQ(files[6].budget.state, YearFile::State::Read);
    const YearView view = BuildYearView(files, 6);
    // Messages take the place of a month's figures, while notes come in addition to them. An
    // amount that had to be corrected is a note, so figures and items stay.
    EXPECT_TRUE(view.months[6].messages.empty());
    ASSERT_EQ(view.months[6].notes.size(), 1u);
    EXPECT_NE(view.months[6].notes[0].find(c.named), std::string::npos) << view.months[6].notes[0];
    EXPECT_FALSE(view.items.empty());
    EXPECT_TRUE(view.itemMessages.empty());
    const std::vector<YearRow> rows = LayoutYear(view, Width, kYearScreenGeometry);
    // JUL's figures (on one line or two, as wide as they are), then the message, before AUG.
    const auto labelled = [&rows](const char* label) {
        return std::find_if(rows.begin(), rows.end(),
                            [label](const YearRow& row) { return !row.empty() && row[0].text == label; });
    };
    const auto jul = labelled("JUL");
    const auto aug = labelled("AUG");
    // Also protects the dereference below: if JUL were not found, its iterator would be the end
    // and not less than AUG's.
    ASSERT_LT(jul, aug);
    EXPECT_FALSE(jul->back().localText);
    EXPECT_TRUE(std::any_of(jul, aug, [](const YearRow& row) { return !row.empty() && row.back().localText; }))
        << "the message below the figures";

    const YearCsvExport out = ExportYearCsv(home.home(), 1996, 1996);
    EXPECT_EQ(out.exitCode, 0);
    // The line ends on both sides make this a match of the whole line, not of a part.
    EXPECT_NE(out.csv.find("\r\n" + c.csvLine + "\r\n"), std::string::npos) << out.csv;
    EXPECT_NE(out.error.find(c.named), std::string::npos) << out.error;
}

// An amount beyond the limit counts as the limit, so income and expenses cancel to 0.00. Text
// counts as far as it reads as a number: "12abc" is 12, twice 24.00, and "1,000.00" stops at the
// comma and is 1.00, so the balance is -23.00 and the spent 24 - 10 = 14.00.
INSTANTIATE_TEST_SUITE_P(
    Year, CountedMonthTest,
    ::testing::Values(CountedMonthCase{"beyond_the_limit", MonthBytes(1, "100000000000", "100000000000"),
                                       "JUL,99999999999.99,99999999999.99,0.00,10.00,99999999989.99",
                                       "\"Pay\" at line 9 is beyond 99,999,999,999.99"},
                      CountedMonthCase{"no_plain_amount", MonthBytes(2, "12abc", "1,000.00"),
                                       "JUL,1.00,24.00,-23.00,10.00,14.00",
                                       "The amount \"1,000.00\" of \"Pay\" at line 9 is not a plain amount"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YearCsvExport, NothingToReadIsAFailure)
{
    TempFolder home;
    // A header that breaks off after its first line is damaged, so the folder has a budget file
    // but none that can be read.
    WriteBytes(home.file("fenwix.jun"), "h\r\n");
    const YearCsvExport out = ExportYearCsv(home.home(), 2026, 2026);
    EXPECT_EQ(out.exitCode, 1);
    // A failed export gives no CSV, not one of empty months. The error has both the damaged file
    // and the summary.
    EXPECT_TRUE(out.csv.empty());
    EXPECT_NE(out.error.find("fenwix.jun"), std::string::npos);
    EXPECT_NE(
        out.error.find("No monthly budget or spend-down sheet could be read in the folder \"" + home.home() + "\"."),
        std::string::npos)
        << out.error;
}

// A month's budget as a save on `date` writes it: one income row of `income`.
std::string MonthBudget(const char* monthName, const char* date, const char* income)
{
    // The date in the second header ties the file to its year, which is how a file in the home
    // folder can belong to last year.
    return std::string("h\r\nBudget for ") + monthName + "\r\n0\r\nh\r\n" + date + "\r\n0\r\ni\r\nPay\r\n" + income +
           "\r\n";
}

// Two years, each with its January (last year's kept in its folder) and last year's February still in the home
// folder: each year's CSV holds its own months only.
class TwoYears : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The two Januaries differ in their income, 200 at home and 100 in the folder 2026, so the
        // tests can tell which one was read.
        WriteBytes(home.file("fenwix.jan"), MonthBudget("January", "01-05-2027", "200"));
        WriteBytes(home.file("fenwix.feb"), MonthBudget("February", "02-01-2026", "300"));
        std::filesystem::create_directory(home.file("2026"));
        WriteBytes(home.file("2026/fenwix.jan"), MonthBudget("January", "01-10-2026", "100"));
    }
    TempFolder home;
};

TEST_F(TwoYears, EachYearsCsvHoldsItsOwnMonths)
{
    // The second year is the one in use. January must come from the folder 2026 and February from
    // the home folder, where it still lies.
    const YearCsvExport y2026 = ExportYearCsv(home.home(), 2026, 2027);
    EXPECT_EQ(y2026.exitCode, 0) << y2026.error;
    // Cut off before MAR to compare the heading and the two months with data. There are no sheets,
    // so left is empty and spent is the expenses, 0.00.
    EXPECT_EQ(y2026.csv.substr(0, y2026.csv.find("MAR")), "Month,Income,Expenses,Balance,Left,Spent\r\n"
                                                          "JAN,100.00,0.00,100.00,,0.00\r\n"
                                                          "FEB,300.00,0.00,300.00,,0.00\r\n");
    EXPECT_NE(y2026.csv.find("Total,400.00,"), std::string::npos) << y2026.csv;

    const YearCsvExport y2027 = ExportYearCsv(home.home(), 2027, 2027);
    EXPECT_EQ(y2027.exitCode, 0) << y2027.error;
    EXPECT_NE(y2027.csv.find("JAN,200.00,"), std::string::npos) << y2027.csv;
    // Last year's February lies in the home folder too, but its date keeps it out of this year.
    EXPECT_NE(y2027.csv.find("FEB,,,,,"), std::string::npos) << y2027.csv;
}

TEST_F(TwoYears, AYearWithoutMonthsIsNamedAndFails)
{
    // Having files for other years does not help: the year asked for has none, so the export fails
    // and lists the years that could be chosen.
    const YearCsvExport out = ExportYearCsv(home.home(), 2019, 2027);
    EXPECT_EQ(out.exitCode, 1);
    EXPECT_TRUE(out.csv.empty());
    EXPECT_EQ(out.error, "No month of the year 2019 is kept in the folder \"" + home.home() +
                             "\". Years with months: 2026, 2027.\n");
}

TEST_F(TwoYears, TheViewOfAYearNamesItInTheTitle)
{
    YearView view = BuildYearView(ReadYearFiles(home.home(), 2026, 2027), 0);
    // BuildYearView() sees the files and not their year, so the caller sets it before the layout,
    // which writes it into the title.
    view.year = 2026;
    EXPECT_EQ(view.months[0].figures[kYearIncome], Cents(10000));
    EXPECT_EQ(view.months[1].figures[kYearIncome], Cents(30000));
    const auto width = [](std::string_view text, bool) { return int(text.size()) * 8; };
    EXPECT_EQ(LayoutYear(view, width, kYearScreenGeometry).front().front().text, "The Year 2026 at a Glance");
}

// step is -1 for the year before and 1 for the year after; an empty result means there is none in
// that direction.
struct NeighbourCase {
    int year;
    int step;
    std::optional<int> to;
};

class NeighbourYearTest : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourYearTest, SkipsYearsWithoutMonths)
{
    // Ascending and with gaps. Going back from 2023 must give 2019, not 2022.
    const std::vector<int> years{2019, 2023, 2024, 2026};
    EXPECT_EQ(NeighbourYear(years, GetParam().year, GetParam().step), GetParam().to);
}

// The start need not be in the list: from 2030 the step back lands on 2026. At either end of the
// list the answer is empty and does not wrap round.
INSTANTIATE_TEST_SUITE_P(Years, NeighbourYearTest,
                         ::testing::Values(NeighbourCase{2024, -1, 2023}, NeighbourCase{2023, -1, 2019},
                                           NeighbourCase{2019, -1, std::nullopt}, NeighbourCase{2026, 1, std::nullopt},
                                           NeighbourCase{2024, 1, 2026},
                                           // This year without months of its own: the nearest either way.
                                           NeighbourCase{2025, -1, 2024}, NeighbourCase{2025, 1, 2026},
                                           NeighbourCase{2030, -1, 2026}));

}  // namespace
}  // namespace klunk::test
