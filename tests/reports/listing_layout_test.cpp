/*
 * Checks the screen listing as a plain list of steps, without a window: texts with place and
 * colour, waits for a key, an empty line and the totals. The tests build a ledger with the shared
 * helpers, hand it to LayoutListing, and read the steps by index or by kind. Two pitches meet
 * here: items stand 16 apart and start again at 0 after a wait, while the totals flow from the
 * print position by the line height passed in. LayoutListingRows pages ready-made rows in the same
 * way, and BrokenAtBlanks splits long text to a given width.
 */
#include "reports/listing_layout.h"

#include "tests/reports/report_test_ledgers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace klunk {
namespace {

using test::Budget;
using test::PutRow;

constexpr int kLineHeight = 20;  // deliberately not 16, so the flowing totals show which pitch they use

// Keeps the steps in their order, so an index into the result counts steps of that one kind,
// whatever stood between them.
std::vector<ListingStep> StepsOf(const std::vector<ListingStep>& steps, ListingStep::Kind kind)
{
    std::vector<ListingStep> found;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(found),
                 [kind](const ListingStep& s) { return s.kind == kind; });
    return found;
}

// The empty line and the three totals, flowing from `top` (where the print position stood).
void ExpectTotalsFrom(const std::vector<ListingStep>& steps, int top)
{
    // Guards the step back of four from the end. A failing ASSERT leaves this helper alone, and
    // the calling test goes on.
    ASSERT_GE(steps.size(), 4u);
    const auto tail = steps.end() - 4;
    EXPECT_EQ(tail[0].kind, ListingStep::EmptyLine);
    EXPECT_EQ(tail[0].y, top);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(tail[i].kind, ListingStep::TotalLine);
        EXPECT_EQ(tail[i].x, 0);
        EXPECT_EQ(tail[i].y, top + i * kLineHeight);
    }
}

TEST(LayoutListing, RowsTakeTheirLineColumnAndColour)
{
    Ledger ledger = Budget(1, 1);
    // Replaces the income row that Budget put at row 2. The raw text has leading blanks and one
    // decimal, and must come out as 1,234.50.
    PutRow(ledger, 2, 'i', "Pay", "  1234.5");
    const auto steps = LayoutListing(ledger, kLineHeight);

    ASSERT_GE(steps.size(), 6u);
    // The two header rows give one step each, an item row gives two: name at x = 0, then amount at
    // 300 for income or 400 for expenses. With y = 16 * row, income row 2 stands at 32 and expense
    // row 3 at 48.
    EXPECT_EQ(steps[0], (ListingStep{ListingStep::Text, 0, 0, ledger.Items[0].ItemName, Rgb(255, 255, 0)}));
    EXPECT_EQ(steps[1], (ListingStep{ListingStep::Text, 0, 16, ledger.Items[1].ItemName, Rgb(255, 255, 0)}));
    EXPECT_EQ(steps[2], (ListingStep{ListingStep::Text, 0, 32, ledger.Items[2].ItemName, Rgb(128, 128, 255)}));
    EXPECT_EQ(steps[3], (ListingStep{ListingStep::Text, 300, 32, "1,234.50", Rgb(0, 0, 255)}));
    EXPECT_EQ(steps[4], (ListingStep{ListingStep::Text, 0, 48, ledger.Items[3].ItemName, Rgb(255, 128, 128)}));
    EXPECT_EQ(steps[5], (ListingStep{ListingStep::Text, 400, 48, "10.00", Rgb(255, 0, 0)}));
    EXPECT_EQ(steps[0].text.size(), 25u);
}

TEST(LayoutListing, TwentyThreeItemsNeedNoWaitAndTotalsFollowTheLastItem)
{
    // Row 24 stands at 16 * 24 = 384, so the empty line is at 404 and the totals at 424, 444 and
    // 464.
    const auto steps = LayoutListing(Budget(20, 3), kLineHeight);  // rows 2 to 24
    EXPECT_TRUE(StepsOf(steps, ListingStep::WaitForKey).empty());
    ExpectTotalsFrom(steps, 16 * 24 + kLineHeight);
}

TEST(LayoutListing, TwentyFourItemsWaitAfterRow25AndTotalsStartAtTheTop)
{
    const auto steps = LayoutListing(Budget(20, 4), kLineHeight);  // rows 2 to 25
    ASSERT_EQ(StepsOf(steps, ListingStep::WaitForKey).size(), 1u);
    ASSERT_GE(steps.size(), 5u);
    // Counted from the end: three totals, the empty line, the wait, then the amount of row 25 at y
    // = 400. The wait comes before the totals even though no item follows, and it resets the print
    // position to 0.
    EXPECT_EQ(steps.end()[-5].kind, ListingStep::WaitForKey);
    EXPECT_EQ(steps.end()[-6].y, 16 * 25);
    ExpectTotalsFrom(steps, 0);
}

TEST(LayoutListing, LaterPagesStartAtLineZero)
{
    const auto steps = LayoutListing(Budget(10, 20), kLineHeight);  // rows 2 to 31
    const auto texts = StepsOf(steps, ListingStep::Text);
    // Headers, then two texts per row: row 26 is the 25th row listed.
    EXPECT_EQ(texts[2 + 2 * 24].y, 0);
    EXPECT_EQ(texts[2 + 2 * 24].text, Budget(10, 20).Items[26].ItemName);
    // Row 31 is on the second page at 16 * 5 = 80, so the empty line stands at 100.
    ExpectTotalsFrom(steps, 16 * (31 % 26) + kLineHeight);
}

TEST(LayoutListingRows, OtherScreensPageAsTheListingDoes)
{
    std::vector<ListingRow> rows;
    for (int r = 0; r < 53; ++r)
        rows.push_back({{0, "line " + std::to_string(r), kListingNameColour}, {400, "1.00", kListingAmountColour}});
    const auto steps = LayoutListingRows(rows);
    // Here rows count from 0 with no headers, so the waits follow rows 25 and 51. Row r starts at
    // index 2 * r, plus one for each wait before it: row 25 at 50, the first wait at 52, row 26 at
    // 53, the second wait at 52 + 1 + 52 = 105. Row 52 is then alone on the third page.
    ASSERT_EQ(steps.size(), 53u * 2 + 2);
    EXPECT_EQ(steps[1], (ListingStep{ListingStep::Text, 400, 0, "1.00", kListingAmountColour}));
    EXPECT_EQ(steps[50], (ListingStep{ListingStep::Text, 0, 16 * 25, "line 25", kListingNameColour}));
    EXPECT_EQ(steps[52].kind, ListingStep::WaitForKey);  // after the 26th line, as after the listing's row 25
    EXPECT_EQ(steps[53], (ListingStep{ListingStep::Text, 0, 0, "line 26", kListingNameColour}));
    EXPECT_EQ(steps[105].kind, ListingStep::WaitForKey);
    EXPECT_EQ(steps.back(), (ListingStep{ListingStep::Text, 400, 0, "1.00", kListingAmountColour}));
}

// One text and the lines expected at a width of 10. The name becomes part of the test's name, so
// it must be unique and hold just letters, digits or underscores.
struct Breaking {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class BrokenAtBlanksTest : public ::testing::TestWithParam<Breaking> {};

TEST_P(BrokenAtBlanksTest, LinesStayWithinTheColumns)
{
    // Lines after the first are indented by two blanks, and the indent counts towards the width:
    // "three four" has ten characters, but with its indent it would need twelve, so it is split
    // again. The blank at a break is dropped, and a word without a blank is cut at the width.
    EXPECT_EQ(BrokenAtBlanks(GetParam().text, 10), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAtBlanksTest,
    ::testing::Values(Breaking{"ShortStaysWhole", "ten chars!", {"ten chars!"}},
                      Breaking{"AtTheLastBlank", "one two three four", {"one two", "  three", "  four"}},
                      Breaking{"ABlankRightAtTheEdge", "0123456789 next", {"0123456789", "  next"}},
                      Breaking{"AWordLongerThanALine", "abcdefghijklmno", {"abcdefghij", "  klmno"}},
                      // Characters, not bytes: ten two-byte letters fit.
                      Breaking{
                          "Utf8",
                          "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4 x",
                          {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", "  x"}},
                      Breaking{"Empty", "", {""}}),
    [](const ::testing::TestParamInfo<Breaking>& info) { return std::string(info.param.name); });

TEST(LayoutListing, EmptyLedgerShowsHeadersAndTotals)
{
    Ledger ledger = Budget(0, 0);
    ledger.Balance = 0;
    const auto steps = LayoutListing(ledger, kLineHeight);
    ASSERT_EQ(steps.size(), 6u);
    // Row 1, the date, is the last row listed and stands at 16, so the totals flow from 16 + 20 =
    // 36.
    ExpectTotalsFrom(steps, 16 + kLineHeight);
    EXPECT_EQ(steps[3].text, "Income Totals 0.00");
    EXPECT_EQ(steps[4].text, "Expenses Total 0.00");
    EXPECT_EQ(steps[5].text, "Current Balance is 0.00");
}

struct BalanceCase {
    const char* name;
    double balance;
    std::uint32_t colour;
    const char* text;
};

class ListingBalanceTest : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(ListingBalanceTest, LineColourFollowsTheSign)
{
    Ledger ledger = Budget(1, 1);
    ledger.Balance = GetParam().balance;
    const auto steps = LayoutListing(ledger, kLineHeight);
    EXPECT_EQ(steps.back().colour, GetParam().colour);
    EXPECT_EQ(steps.back().text, GetParam().text);
    // The income and expense totals stay yellow whatever the sign of the balance; the last line
    // alone changes colour.
    EXPECT_EQ(steps.end()[-2].colour, Rgb(255, 255, 0));
    EXPECT_EQ(steps.end()[-3].colour, Rgb(255, 255, 0));
}

INSTANTIATE_TEST_SUITE_P(Balances, ListingBalanceTest,
                         ::testing::Values(BalanceCase{"zero_grey", 0.0, Rgb(128, 128, 128), "Current Balance is 0.00"},
                                           BalanceCase{"below_red", -0.01, Rgb(255, 0, 0), "Current Balance is -0.01"},
                                           BalanceCase{"above_yellow", 1234.5, Rgb(255, 255, 0),
                                                       "Current Balance is 1,234.50"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutListing, StopsAtTheEmptyExpenseListRow)
{
    Ledger ledger = Budget(3, 0, 'n');         // rows 2 to 4, the "n" row at 5
    PutRow(ledger, 6, 'e', "Left over", "5");  // beyond the stop: never shown
    const auto texts = StepsOf(LayoutListing(ledger, kLineHeight), ListingStep::Text);
    // Two headers and three income rows of two texts each make 8. The "n" row adds nothing, and
    // neither does the expense put behind it.
    EXPECT_EQ(texts.size(), 2u + 2 * 3);
}

TEST(LayoutListing, BlankAmountShowsNothing)
{
    Ledger ledger = Budget(1, 0);
    PutRow(ledger, 2, 'i', "Gift", "        ");
    const auto steps = LayoutListing(ledger, kLineHeight);
    // Index 3 is the amount of row 2. Its step is still there with an empty text, so a row keeps
    // its two steps.
    EXPECT_EQ(steps[3].text, "");
}

TEST(LayoutListing, LedgerWithoutEndRowStopsAfterRow100)
{
    Ledger ledger = Budget(0, 0);
    // Starts at row 2 to overwrite the end row of the empty budget too, which leaves the table's
    // last row as the one thing that can stop the listing.
    for (int r = 2; r <= kLastRow; ++r)
        PutRow(ledger, r, 'i', "Row " + std::to_string(r), "1");
    const auto steps = LayoutListing(ledger, kLineHeight);
    EXPECT_EQ(StepsOf(steps, ListingStep::Text).size(), 2u + 2 * 99);
    EXPECT_EQ(StepsOf(steps, ListingStep::WaitForKey).size(), 3u);  // after rows 25, 51 and 77
    // 100 % 26 is 22, so the last row stands at 352 and the empty line at 372.
    ExpectTotalsFrom(steps, 16 * (100 % 26) + kLineHeight);
}

}  // namespace
}  // namespace klunk
