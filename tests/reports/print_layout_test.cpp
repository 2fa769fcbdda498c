#include "reports/print_layout.h"

#include "tests/reports/report_test_ledgers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace klunk {
namespace {

using test::Budget;
using test::HeaderOnly;
using test::PutRow;

constexpr int kLineHeight = 240;
constexpr int kTwipsPerCharacter = 100;

// Gives a character 100 twips whatever it is, so the x of a right-aligned text can be worked out
// by hand: "100.00" is 600 wide and starts at 6000 - 600.
int FixedWidth(std::string_view text)
{
    return static_cast<int>(text.size()) * kTwipsPerCharacter;
}

// Returns the first line with this exact text, or null if there is none. The pointer leads into
// the vector passed in, so that vector has to outlive it.
const PrintLine* FindLine(const std::vector<PrintLine>& lines, const std::string& text)
{
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const PrintLine& l) { return l.text == text; });
    return it == lines.end() ? nullptr : &*it;
}

std::vector<PrintLine> Layout(const Ledger& ledger, int pageHeight = kLetterPageHeight)
{
    return LayoutPrint(ledger, FixedWidth, kLineHeight, pageHeight);
}

// Every line lies on its page, and no two lines cover the same spot.
void ExpectNoOverlapAndOnPage(const std::vector<PrintLine>& lines, int pageHeight)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PrintLine& a = lines[i];
        EXPECT_GE(a.y, 0) << a.text;
        EXPECT_GE(a.x, 0) << a.text;
        EXPECT_LE(a.y + kLineHeight, pageHeight) << a.text << " on page " << a.page;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const PrintLine& b = lines[j];
            // Strict comparisons on both axes let neighbours touch: lines at 0 and 240 with a
            // height of 240 do not meet. Name and amount of a row share their y, so it is the
            // columns that keep them apart.
            const bool rowsMeet = a.page == b.page && a.y < b.y + kLineHeight && b.y < a.y + kLineHeight;
            const bool columnsMeet = a.x < b.x + FixedWidth(b.text) && b.x < a.x + FixedWidth(a.text);
            EXPECT_FALSE(rowsMeet && columnsMeet) << "'" << a.text << "' and '" << b.text << "' on page " << a.page;
        }
    }
}

TEST(LayoutPrint, ExpenseListAcrossTwoPages)
{
    const Ledger ledger = Budget(3, 30);  // income rows 2 to 4, expense rows 5 to 34, end marker at row 35
    const auto lines = Layout(ledger);

    EXPECT_EQ(lines[0], (PrintLine{1, 0, 0, ledger.Items[0].ItemName}));
    EXPECT_EQ(lines[1], (PrintLine{1, 0, 240, ledger.Items[1].ItemName}));
    // Income row r stands at (r + 3) * 240, so row 2 is at 1200. Amounts are placed by their right
    // edge, 6000 for income and 7500 for expenses.
    EXPECT_EQ(lines[2], (PrintLine{1, 0, 1200, ledger.Items[2].ItemName}));
    EXPECT_EQ(lines[3], (PrintLine{1, 6000 - 600, 1200, "100.00"}));
    EXPECT_EQ(lines[9], (PrintLine{1, 7500 - 500, 2880, "10.00"}));

    for (int r = 5; r <= 34; ++r) {
        const PrintLine* name = FindLine(lines, ledger.Items[r].ItemName);
        ASSERT_NE(name, nullptr) << r;
        EXPECT_EQ(name->page, r <= 27 ? 1 : 2) << r;
        // Expense rows use 28 places of 480 per page, chosen by the row number: row 27 takes the
        // last one at 28 * 480 = 13440, and row 28 the first one at 480 on the next page.
        EXPECT_EQ(name->y, (r % 28 + 1) * 480) << r;
    }
    EXPECT_EQ(FindLine(lines, ledger.Items[5].ItemName)->y, 2880);
    EXPECT_EQ(FindLine(lines, ledger.Items[27].ItemName)->y, 13440);
    EXPECT_EQ(FindLine(lines, ledger.Items[28].ItemName)->y, 480);
    EXPECT_EQ(FindLine(lines, ledger.Items[34].ItemName)->y, 3360);

    const std::string income = "Income Totals $ 300.00";
    const std::string expenses = "Expenses Total $ 300.00";
    const std::string balance = "Current Balance is $ 0.00";
    ASSERT_EQ(lines.size(), 2u + 2 * 33 + 3);
    // The totals end at x = 4500 and leave two empty lines below the last row, at 3360, which puts
    // the first at 3360 + 3 * 240 = 4080.
    EXPECT_EQ(lines.end()[-3], (PrintLine{2, 4500 - FixedWidth(income), 3360 + 3 * 240, income}));
    EXPECT_EQ(lines.end()[-2], (PrintLine{2, 4500 - FixedWidth(expenses), 3360 + 4 * 240, expenses}));
    EXPECT_EQ(lines.end()[-1], (PrintLine{2, 4500 - FixedWidth(balance), 3360 + 5 * 240, balance}));
}

TEST(LayoutPrint, TotalsFollowTheFontsLineHeight)
{
    const auto lines = LayoutPrint(Budget(3, 30), FixedWidth, 300, kLetterPageHeight);
    // The last expense row stays at 3360 because its grid does not depend on the font; just the
    // steps below it grow from 240 to 300.
    EXPECT_EQ(lines.end()[-3].y, 3360 + 3 * 300);
    EXPECT_EQ(lines.end()[-1].y, 3360 + 5 * 300);
}

TEST(LayoutPrint, BreakAfterLastExpenseRowPutsTotalsOnTheNewPage)
{
    // Rows 27, 55 and 83 all leave 27 when divided by 28, so the page is full and the break comes
    // before the totals. These then stand at 480, 720 and 960 of the new page.
    for (const int expenses : {23, 51, 79}) {  // last expense row 27, 55, 83
        const auto lines = Layout(Budget(3, expenses));
        ASSERT_EQ(lines.size(), 2u + 2 * (3 + expenses) + 3) << expenses;
        const int lastPage = lines.end()[-4].page;
        EXPECT_EQ(lines.end()[-4].y, 13440) << expenses;
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(lines.end()[-i].page, lastPage + 1) << expenses;
            EXPECT_EQ(lines.end()[-i].y, (5 - i) * 240) << expenses;  // below the two empty lines at the top
        }
    }
}

TEST(LayoutPrint, NegativeBalanceAndZeroExpenses)
{
    Ledger ledger = Budget(1, 1);
    // The layout prints the totals stored in the ledger and does not add up the rows again, so
    // setting the fields is enough.
    ledger.ExpenseTotal = 0;
    ledger.Balance = -12.5;
    const auto lines = Layout(ledger);
    EXPECT_NE(FindLine(lines, "Expenses Total $ 0.00"), nullptr);
    EXPECT_NE(FindLine(lines, "Current Balance is $ -12.50"), nullptr);
}

TEST(LayoutPrint, EveryColumnAddsUpToItsPrintedTotal)
{
    // Amounts whose half cents a binary double puts just below the half, and a negative half.
    Ledger ledger = HeaderOnly();
    PutRow(ledger, 2, 'i', "Tips", "   1.005");
    PutRow(ledger, 3, 'i', "Refund", "  -0.125");
    PutRow(ledger, 4, 'e', "Gum", "   0.125");
    PutRow(ledger, 5, 'e', "Gum", "   0.125");
    PutRow(ledger, 6, 'e', "Stamp", "   0.124");
    PutRow(ledger, 7, 'e', "Pen", "   0.285");
    PutRow(ledger, 8, 'f', "VoidXX", "VoidXX");
    RecomputeTotals(ledger);
    const auto lines = Layout(ledger);

    std::vector<std::string> amounts;
    for (const PrintLine& line : lines)
        if (line.x > 0 && line.text.find('$') == std::string::npos)
            amounts.push_back(line.text);
    // Halves go up: 0.125 becomes 0.13, but -0.125 becomes -0.12. The totals add these rounded
    // cents, 1.01 - 0.12 = 0.89 and 0.13 + 0.13 + 0.12 + 0.29 = 0.67. Adding first and rounding
    // later would print 0.66 for the expenses, which the column above it does not add up to.
    EXPECT_EQ(amounts, (std::vector<std::string>{"1.01", "-0.12", "0.13", "0.13", "0.12", "0.29"}));
    EXPECT_NE(FindLine(lines, "Income Totals $ 0.89"), nullptr);
    EXPECT_NE(FindLine(lines, "Expenses Total $ 0.67"), nullptr);
    EXPECT_NE(FindLine(lines, "Current Balance is $ 0.22"), nullptr);
}

// Totals of amounts in the trillions are wider than the 4500 twips left of their right edge: they start at the
// page's edge instead of before it.
TEST(LayoutPrint, VeryLongTotalsStayOnThePage)
{
    Ledger ledger = Budget(1, 1);
    ledger.IncomeTotal = 1234567890123456.0;
    ledger.Balance = -1234567890123456.0;
    const auto lines = Layout(ledger);
    for (const PrintLine& line : lines)
        EXPECT_GE(line.x, 0) << line.text;
    // This text has 46 characters and is 4600 wide, so ending at 4500 would put its start at -100.
    const PrintLine* balance = FindLine(lines, "Current Balance is $ -1,234,567,890,123,456.00");
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->x, 0);
}

TEST(LayoutPrint, AmountThatIsNoPlainAmountPrintsWhatItCountsEndingAtTheColumn)
{
    Ledger ledger = Budget(1, 1);
    PutRow(ledger, 2, 'i', "Odd", "  12.5.1");
    PutRow(ledger, 3, 'e', "Nothing yet", "        ");
    const auto lines = Layout(ledger);
    // From "12.5.1" the part that counts is 12.5, and that is what gets printed. A blank amount
    // gives an empty text of no width, which therefore starts at the right edge itself.
    EXPECT_EQ(lines[3], (PrintLine{1, 6000 - 500, 1200, "12.50"}));
    EXPECT_EQ(lines[5], (PrintLine{1, 7500, 1920, ""}));
}

TEST(LayoutPrint, LedgerWithoutExpensesPrintsIncomeThenTotals)
{
    for (const char endKind : {'n', 'f'}) {
        Ledger ledger = Budget(3, 0, endKind);  // income rows 2 to 4
        // Lies behind the end row at 5, so it must not be printed whichever kind of end row closes
        // the ledger.
        PutRow(ledger, 6, 'e', "Beyond the end", "1");
        const auto lines = Layout(ledger);
        ASSERT_EQ(lines.size(), 2u + 2 * 3 + 3) << endKind;
        EXPECT_EQ(lines[6].y, 7 * 240);
        EXPECT_EQ(lines.end()[-3].y, 7 * 240 + 3 * 240) << endKind;
        EXPECT_EQ(FindLine(lines, ledger.Items[6].ItemName), nullptr);
    }
}

TEST(LayoutPrint, IncomeRowsThatPassTheFootGoOnTheNextPage)
{
    const auto lines = Layout(Budget(98, 0));  // income rows 2 to 99, end row 100
    ExpectNoOverlapAndOnPage(lines, kLetterPageHeight);
    const Ledger ledger = Budget(98, 0);
    // Row 62 ends at 66 * 240 = 15840 and still fits; row 63 does not and goes to the top of page
    // 2. Later rows count on from there, so row 99 stands 36 lines down.
    EXPECT_EQ(*FindLine(lines, ledger.Items[62].ItemName), (PrintLine{1, 0, 65 * 240, ledger.Items[62].ItemName}));
    EXPECT_EQ(*FindLine(lines, ledger.Items[63].ItemName), (PrintLine{2, 0, 0, ledger.Items[63].ItemName}));
    EXPECT_EQ(FindLine(lines, ledger.Items[99].ItemName)->y, 36 * 240);
}

TEST(LayoutPrint, FirstExpenseAtRow30StartsAFreshPage)
{
    const Ledger ledger = Budget(28, 30);  // income rows 2 to 29, expense rows 30 to 59
    const auto lines = Layout(ledger);
    ExpectNoOverlapAndOnPage(lines, kLetterPageHeight);

    EXPECT_EQ(FindLine(lines, ledger.Items[29].ItemName)->y, 32 * 240);
    // On the grid row 30 would stand at 3 * 480 = 1440 of page 1, in the middle of the income rows
    // that reach down to 7680. It opens a new page at 480 instead, and the rows after it count
    // from there. The next break still goes by the row number, after row 55, although that page
    // has just 26 rows.
    EXPECT_EQ(*FindLine(lines, ledger.Items[30].ItemName), (PrintLine{2, 0, 480, ledger.Items[30].ItemName}));
    EXPECT_EQ(FindLine(lines, ledger.Items[31].ItemName)->y, 960);
    EXPECT_EQ(*FindLine(lines, ledger.Items[55].ItemName), (PrintLine{2, 0, 26 * 480, ledger.Items[55].ItemName}));
    EXPECT_EQ(*FindLine(lines, ledger.Items[56].ItemName), (PrintLine{3, 0, 480, ledger.Items[56].ItemName}));
}

TEST(LayoutPrint, NothingOverlapsOrRunsOffWhateverTheShape)
{
    struct Shape {
        int incomes;
        int expenses;
        int pageHeight;
    };
    for (const Shape s :
         {Shape{3, 30, kLetterPageHeight}, Shape{26, 72, kLetterPageHeight}, Shape{60, 38, kLetterPageHeight},
          Shape{0, 98, kLetterPageHeight}, Shape{3, 30, 8000}, Shape{40, 40, 6000}, Shape{98, 0, 16838}}) {
        // The shared check reports texts and pages but not the ledger they come from, so the trace
        // adds the shape to its failures.
        SCOPED_TRACE(testing::Message() << s.incomes << " incomes, " << s.expenses << " expenses, page "
                                        << s.pageHeight);
        const auto lines = Layout(Budget(s.incomes, s.expenses), s.pageHeight);
        ExpectNoOverlapAndOnPage(lines, s.pageHeight);
        // Makes sure that keeping lines apart did not come at the price of a lost or doubled one.
        EXPECT_EQ(lines.size(), 2u + 2 * (s.incomes + s.expenses) + 3);
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_LE(lines[i - 1].page, lines[i].page);  // the printer only ever moves forward
    }
}

TEST(LayoutPrint, LedgerWithoutEndMarkerStopsAfterRow100)
{
    Ledger ledger = Budget(3, 0);
    // Begins at row 5 to overwrite the end row of the budget, so that the table's last row has to
    // end the loop.
    for (int r = 5; r <= kLastRow; ++r)
        PutRow(ledger, r, 'e', "Row " + std::to_string(r), "1");
    const auto lines = Layout(ledger);
    EXPECT_EQ(lines.size(), 2u + 2 * 99 + 3);
    EXPECT_EQ(lines.end()[-4].text, "1.00");
    // 100 % 28 is 16, so row 100 stands in the 17th place of its page, at 8160.
    EXPECT_EQ(lines.end()[-4].y, (100 % 28 + 1) * 480);
}

}  // namespace
}  // namespace klunk
