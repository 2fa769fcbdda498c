/*
 * Checks how a ledger is read from the text of a budget file and written back, on strings in
 * memory apart from two fixtures. A row takes three lines: kind, name and amount. FillLedger fills
 * a ledger from such text and returns a report of what it read and what it found wrong;
 * WriteBudget goes the other way and stops at a row whose kind marks the end; CopyUnpadded trims
 * the text without a ledger. Damaged input is expected to load as far as it is complete, so its
 * tests look at both the ledger and the report.
 */
#include "budgetfiles/budget_format.h"
#include "ledger/editing_rules.h"
#include "tests/budgetfiles/temp_folder.h"
#include "tests/ledger/ledger_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace klunk {
namespace {

// One row in the file format, each field written as given.
std::string FileRow(std::string_view kind, std::string_view name, std::string_view amount,
                    std::string_view lineEnd = "\r\n")
{
    // The line end follows each field, the last included, so rows can be strung together, and as a
    // parameter it gives LF and CR files too.
    return std::string(kind) + std::string(lineEnd) + std::string(name) + std::string(lineEnd) + std::string(amount) +
           std::string(lineEnd);
}

std::string Rows(int count)
{
    std::string bytes = FileRow("h", "Budget for May", "0") + FileRow("h", "05-14-1996", "0");
    for (int i = 2; i < count; ++i)
        bytes += FileRow("e", "item" + std::to_string(i), "1");
    return bytes;
}

int CountLines(const std::string& bytes)
{
    int lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lines;
    return lines;
}

TEST(BudgetFormat, SavedFileLoadsAndWritesBackByteForByte)
{
    const std::string bytes = test::Fixture("saved_may.dat");
    ASSERT_FALSE(bytes.empty());
    Ledger ledger;
    const LoadReport report = FillLedger(bytes, ledger);
    EXPECT_TRUE(report.ok()) << report.message;
    EXPECT_EQ(report.rowsRead, 9);
    EXPECT_EQ(ledger.Items[0].Amount.substr(0, 8), "       0");  // headers' amounts are aligned too
    EXPECT_EQ(ledger.Items[3].ItemName, "Garage sale, \"as is\"     ");
    EXPECT_EQ(ledger.Items[4].Amount.substr(0, 10), "1234567.89");
    EXPECT_EQ(ledger.Items[8].Amount, std::string(25, ' '));
    EXPECT_EQ(FindKind(ledger, "f"), 9);
    EXPECT_EQ(FindKind(ledger, "n"), -1);

    RecomputeTotals(ledger);
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, 1850 + 42.5 + 1234567.89);
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 650 + 212.37 + 5);

    StampHeaders(ledger, "May", "05-14-1996");  // saving stamps the headers with the unaligned "0"
    EXPECT_EQ(WriteBudget(ledger), bytes);
}

TEST(BudgetFormat, EmptyLedgerIsWrittenAsSixLines)
{
    Ledger ledger;
    StartNewBudget(ledger, "June", "06-01-1996");
    // The marker in row 2 ends the writing and is not written itself, which leaves two rows of
    // three lines.
    SetVoidRow(ledger.Items[2], 'f');
    const std::string bytes = WriteBudget(ledger);
    EXPECT_EQ(CountLines(bytes), 6);
    EXPECT_EQ(bytes, FileRow("h", "Budget for June          ", "0                        ") +
                         FileRow("h", "06-01-1996               ", "0                        "));
}

TEST(BudgetFormat, NewBudgetIsWrittenUpToItsNRow)
{
    Ledger ledger;
    StartNewBudget(ledger, "June", "06-01-1996");
    SetItemRow(ledger.Items[2], 'i', "Pay", "100");
    SetVoidRow(ledger.Items[3], 'n');
    EXPECT_EQ(CountLines(WriteBudget(ledger)), 9);
}

TEST(BudgetFormat, RowZeroIsAlwaysWritten)
{
    Ledger ledger;
    ClearItems(ledger);
    // Both rows hold the end kind. Row 0 is written without being looked at as an end, and row 1
    // stops the writing, so an f row does reach the output here.
    SetVoidRow(ledger.Items[0], 'f');
    SetVoidRow(ledger.Items[1], 'f');
    EXPECT_EQ(WriteBudget(ledger), FileRow("f", VoidName(), FixWidth(kVoid, kAmountWidth)));
}

TEST(BudgetFormat, LedgerWithoutEndMarkerStopsAfterRow100)
{
    Ledger ledger;
    ClearItems(ledger);
    // With no end kind in the ledger, its length is what stops the writing.
    EXPECT_EQ(CountLines(WriteBudget(ledger)), 3 * kLedgerRows);
}

TEST(BudgetFormat, FieldsAreTrimmedAndRestoredToTheirWidths)
{
    const std::string bytes = FileRow("  income  ", "   Pay day", "   12.5   ") + FileRow("", "x", "") +
                              FileRow("e", "A name that runs well past twenty-five", "7");
    Ledger ledger;
    FillLedger(bytes, ledger);
    EXPECT_EQ(ledger.Items[0].Kind, "i");
    EXPECT_EQ(ledger.Items[0].ItemName, "Pay day                  ");  // leading blanks are lost
    EXPECT_EQ(ledger.Items[0].Amount, "    12.5                 ");
    EXPECT_EQ(ledger.Items[1].Kind, " ");
    EXPECT_EQ(ledger.Items[1].Amount, std::string(25, ' '));
    EXPECT_EQ(ledger.Items[2].ItemName, "A name that runs well pas");
}

TEST(BudgetFormat, AcceptsBareLineFeedsAndCarriageReturns)
{
    Ledger crlf;
    Ledger lf;
    Ledger cr;
    Ledger mixed;
    FillLedger(FileRow("h", "Budget for May", "0") + FileRow("h", "d", "0") + FileRow("e", "Rent", "5"), crlf);
    FillLedger(
        FileRow("h", "Budget for May", "0", "\n") + FileRow("h", "d", "0", "\n") + FileRow("e", "Rent", "5", "\n"), lf);
    FillLedger(
        FileRow("h", "Budget for May", "0", "\r") + FileRow("h", "d", "0", "\r") + FileRow("e", "Rent", "5", "\r"), cr);
    // CRLF has to count as one line end. Taken as two, it would add an empty line and shift the
    // fields after it, turning names into kinds.
    FillLedger("h\nBudget for May\r0\r\nh\rd\n0\ne\r\nRent\r5", mixed);  // last line without a line end
    EXPECT_EQ(lf.Items, crlf.Items);
    EXPECT_EQ(cr.Items, crlf.Items);
    EXPECT_EQ(mixed.Items, crlf.Items);
    EXPECT_EQ(FindKind(crlf, "f"), 3);
}

TEST(BudgetFormat, HeadersOnlyGiveEndRowAtRow2)
{
    Ledger ledger;
    const LoadReport report = FillLedger(Rows(2), ledger);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(FindKind(ledger, "f"), 2);
    EXPECT_EQ(ledger.Items[1].Amount.substr(0, 8), "       0");
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    int rowsRead;
    // Index of the f row the loader sets; with the two header rows in place it is not below 2 in
    // these cases.
    int endRow;
    const char* says;  // a piece of the report; empty when the file is sound
};

class DamagedFileTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFileTest, LoadsWhatIsCompleteAndKeepsAnEndRow)
{
    const DamagedCase& c = GetParam();
    Ledger ledger;
    SetItemRow(ledger.Items[5], 'e', "left over", "99");  // nothing of an earlier ledger may survive
    const LoadReport report = FillLedger(c.bytes, ledger);
    EXPECT_EQ(report.rowsRead, c.rowsRead);
    EXPECT_EQ(FindKind(ledger, "f", 0), c.endRow);
    if (std::string(c.says).empty())
        EXPECT_TRUE(report.ok()) << report.message;
    else
        EXPECT_NE(report.message.find(c.says), std::string::npos) << report.message;
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(ledger.Items[r].Kind, "h");
    RecomputeTotals(ledger);
    // Each item of Rows costs 1, so four rows give 2 and an empty file 0. A leftover row, or one
    // counted from an incomplete record, would show up here.
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, std::max(0, c.endRow - 2));
}

// A row cut off after its first or second line is dropped whole, whereas blank lines at the end
// are not taken for a row. With 100 rows in use the end row has index 100, so the ledger needs
// room for one more than the rows a file may fill.
INSTANTIATE_TEST_SUITE_P(
    BudgetFormat, DamagedFileTest,
    ::testing::Values(DamagedCase{"empty_file", "", 0, 2, "empty"},
                      DamagedCase{"only_blank_lines", "\r\n\r\n", 0, 2, "empty"},
                      DamagedCase{"one_header_row", FileRow("h", "Budget for May", "0"), 1, 2,
                                  "fewer than the two header rows"},
                      DamagedCase{"header_row_lacking_lines", "h\r\nBudget for May\r\n", 0, 2, "lacks lines"},
                      DamagedCase{"last_row_lacking_a_line", Rows(4) + "e\r\nPhone\r\n", 4, 4, "lacks lines"},
                      DamagedCase{"last_row_lacking_two_lines", Rows(4) + "e", 4, 4, "lacks lines"},
                      DamagedCase{"trailing_blank_lines_are_no_row", Rows(4) + "\r\n\r\n", 4, 4, ""},
                      DamagedCase{"exactly_100_rows", Rows(100), 100, 100, ""},
                      DamagedCase{"101_rows", Rows(101), 100, 100, "after the 100th were left out"},
                      DamagedCase{"many_more_rows", Rows(400), 100, 100, "after the 100th were left out"}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows a file should not hold still load as they are, but the report names the line of the first of them.
struct ForeignContentCase {
    const char* name;
    std::string bytes;
    int firstBadLine;  // 0: nothing foreign
    const char* says;
};

class ForeignContentTest : public ::testing::TestWithParam<ForeignContentCase> {};

TEST_P(ForeignContentTest, LoadsAsItIsAndNamesTheFirstBadRow)
{
    const ForeignContentCase& c = GetParam();
    Ledger ledger;
    const LoadReport report = FillLedger(c.bytes, ledger);
    EXPECT_EQ(report.firstBadLine, c.firstBadLine);
    if (c.firstBadLine == 0) {
        EXPECT_TRUE(report.ok()) << report.message;
    } else {
        EXPECT_NE(report.message.find("line " + std::to_string(c.firstBadLine) + ": " + c.says), std::string::npos)
            << report.message;
        EXPECT_EQ(std::count(report.message.begin(), report.message.end(), '\r'), 0) << "one sentence for it";
    }
    EXPECT_EQ(report.rowsRead, 4);
    Ledger plain;
    FillLedger(CopyUnpadded(c.bytes), plain);
    EXPECT_EQ(plain.Items, ledger.Items);  // loaded just as before
}

// Rows(4).substr(22) drops the first header row: 3 bytes for the kind, 16 for the name and 3 for
// the amount, line ends included. The NUL needs the string's length given as 5, or the text would
// end at "Re". A long kind such as expense is reported although loading takes its first letter,
// while the bytes 0x80, 0xe8 and 0xe9 pass as text.
INSTANTIATE_TEST_SUITE_P(
    BudgetFormat, ForeignContentTest,
    ::testing::Values(
        ForeignContentCase{"sound_rows", Rows(4), 0, ""},
        ForeignContentCase{"foreign_kind", Rows(3) + FileRow("x", "Rent", "5"), 10, "its kind is not one of"},
        ForeignContentCase{"end_row_kind", Rows(3) + FileRow("f", "VoidXX", "VoidXX"), 10, "its kind is not one of"},
        ForeignContentCase{"long_kind", Rows(3) + FileRow("expense", "Rent", "5"), 10, "its kind is not one of"},
        ForeignContentCase{"nul_in_name",
                           Rows(2) + FileRow("e", std::string("Re\0nt", 5), "5") + FileRow("q", "a", "1"), 7,
                           "it holds control characters"},
        ForeignContentCase{"tab_in_amount", Rows(3) + FileRow("e", "Rent", "5\t0"), 10, "it holds control characters"},
        ForeignContentCase{"escape_in_header", FileRow("h", "Budget\x1b[31m", "0") + Rows(4).substr(22), 1,
                           "it holds control characters"},
        ForeignContentCase{"delete_in_kind", Rows(3) + FileRow("e\x7f", "Rent", "5"), 10,
                           "it holds control characters"},
        ForeignContentCase{"latin1_text_is_not_foreign", Rows(3) + FileRow("e", "Caf\xe9 cr\xe8me \x80", "5"), 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Amounts beyond the largest one counted load as they stand, count as the limit, and the report names them.
struct BeyondLimitCase {
    const char* name;
    std::string bytes;
    const char* says;  // empty: nothing to say
};

class BeyondLimitTest : public ::testing::TestWithParam<BeyondLimitCase> {};

TEST_P(BeyondLimitTest, NamesTheFirstRowAndCountsTheRest)
{
    const BeyondLimitCase& c = GetParam();
    Ledger ledger;
    const LoadReport report = FillLedger(c.bytes, ledger);
    if (std::string(c.says).empty()) {
        EXPECT_TRUE(report.ok()) << report.message;
    } else {
        EXPECT_EQ(report.message, c.says);
        EXPECT_TRUE(report.amountsOnly) << "counted as named: the rest of the file is sound";
    }
    // A round trip would expose a figure cut down to the limit in the ledger itself; the limit
    // applies to the counting alone.
    Ledger again;
    FillLedger(WriteBudget(ledger), again);
    EXPECT_EQ(again.Items, ledger.Items) << "saving keeps the amounts' text";
}

// Here the line is the amount's own, the third of its row: after Rows(3), which takes nine lines,
// that is 12. A cent is enough to be beyond: 99999999999.99 passes and 100000000000 does not. The
// limit works in both directions, and the rows after the first are given as a number with the verb
// to match.
INSTANTIATE_TEST_SUITE_P(
    BudgetFormat, BeyondLimitTest,
    ::testing::Values(
        BeyondLimitCase{"largest_is_sound", Rows(2) + FileRow("i", "Wages", "99999999999.99"), ""},
        BeyondLimitCase{"one_beyond", Rows(3) + FileRow("e", "Lottery", "99999999999999999999"),
                        "The amount of \"Lottery\" at line 12 is beyond 99,999,999,999.99, the largest amount KLUNK "
                        "counts; it counts as 99,999,999,999.99."},
        BeyondLimitCase{"negative_and_one_more",
                        Rows(2) + FileRow("i", "Debt", "-100000000000") + FileRow("e", "Big", "100000000000"),
                        "The amount of \"Debt\" at line 9 is beyond 99,999,999,999.99, the largest amount KLUNK "
                        "counts; it counts as -99,999,999,999.99. 1 more amount is beyond it too and counts the same "
                        "way."},
        BeyondLimitCase{"three_beyond",
                        Rows(2) + FileRow("i", "A", "100000000000") + FileRow("i", "B", "100000000000") +
                            FileRow("e", "C", "100000000000"),
                        "The amount of \"A\" at line 9 is beyond 99,999,999,999.99, the largest amount KLUNK "
                        "counts; it counts as 99,999,999,999.99. 2 more amounts are beyond it too and count the same "
                        "way."}),
    [](const auto& info) { return std::string(info.param.name); });

// Amounts a person edited by hand into no plain amount: each row named with its line and what it counts, so no
// view can show one figure while the totals count another. The file's text is kept as it stands.
TEST(BudgetFormat, AmountsThatAreNoPlainAmountAreNamedWithWhatTheyCount)
{
    const std::string bytes = test::Fixture("hand_edited.jan");
    Ledger ledger;
    const LoadReport report = FillLedger(bytes, ledger);
    // One sentence to a row, joined by '\r' with none at the end. What counts is the number the
    // text starts with, the blank inside it passed over: 1e3 and 1,000.00 stop at 1, "1 2" reads
    // as 12, 1.2.3 stops before the second point and abc gives 0.
    EXPECT_EQ(report.message, "The amount \"12abc\" of \"Food\" at line 12 is not a plain amount; it counts as 12.00.\r"
                              "The amount \"1e3\" of \"Books\" at line 15 is not a plain amount; it counts as 1.00.\r"
                              "The amount \"1,000.00\" of \"Rent\" at line 18 is not a plain amount; it counts as "
                              "1.00.\r"
                              "The amount \"1 2\" of \"Bus\" at line 21 is not a plain amount; it counts as 12.00.\r"
                              "The amount \"1.2.3\" of \"Phone\" at line 24 is not a plain amount; it counts as 1.20.\r"
                              "The amount \"abc\" of \"Gifts\" at line 27 is not a plain amount; it counts as 0.00.");
    EXPECT_TRUE(report.amountsOnly);
    RecomputeTotals(ledger);
    // Compared in cents, as whole numbers; 4550 is what the expenses not named in the report add.
    EXPECT_EQ(TotalCents(ledger.ExpenseTotal), 1200 + 100 + 100 + 1200 + 120 + 0 + 4550);
    EXPECT_EQ(ledger.Items[3].Amount.substr(0, 8), "   12abc") << "held as written, so saving keeps it";
}

TEST(BudgetFormat, ManyAmountsThatAreNoPlainAmountNameTheFirstTen)
{
    std::string bytes = Rows(2);
    for (int i = 0; i < 13; ++i)
        bytes += FileRow("e", "Item" + std::to_string(i), std::to_string(i) + "x");
    Ledger ledger;
    const LoadReport report = FillLedger(bytes, ledger);
    EXPECT_NE(report.message.find("\"Item9\" at line 36"), std::string::npos) << report.message;
    EXPECT_EQ(report.message.find("Item10"), std::string::npos) << report.message;
    EXPECT_NE(report.message.find("\r3 more amounts are not a plain amount either"), std::string::npos)
        << report.message;
    // The headers' amounts count nowhere, and a blank amount is an amount left blank.
    EXPECT_TRUE(
        FillLedger(FileRow("h", "Budget", "x") + FileRow("h", "Date", "") + FileRow("e", "Rent", ""), ledger).ok());
}

TEST(BudgetFormat, OtherDamageIsNotAmountsOnly)
{
    Ledger ledger;
    // The single line at the end is a cut-off row, which is damage beyond the amounts; 12abc is
    // still named, but the flag must be false.
    const LoadReport report = FillLedger(Rows(3) + FileRow("e", "Food", "12abc") + "e\r\n", ledger);
    EXPECT_NE(report.message.find("12abc"), std::string::npos);
    EXPECT_FALSE(report.amountsOnly);
}

// Only the start of a larger file was read: the text after its last line end is no line, and the file gets
// the treatment of one with too many rows rather than that of a cut-off row.
TEST(BudgetFormat, CutShortFileLoadsItsCompleteRows)
{
    Ledger ledger;
    const std::string start = Rows(5) + "e\r\nPho";
    // The row begun with e is left out without being called cut off, as `true` says that the file
    // went on.
    LoadReport report = FillLedger(start, ledger, true);
    EXPECT_EQ(report.rowsRead, 5);
    EXPECT_EQ(FindKind(ledger, "f", 0), 5);
    EXPECT_EQ(report.message.find("lacks lines"), std::string::npos) << report.message;
    EXPECT_NE(report.message.find("larger than any budget"), std::string::npos) << report.message;

    // The first hundred rows take 1404 bytes, so 5000 bytes hold more than the ledger takes even
    // though the cut falls within a row.
    report = FillLedger(Rows(400).substr(0, 5000), ledger, true);
    EXPECT_EQ(report.rowsRead, 100);
    EXPECT_NE(report.message.find("after the 100th were left out"), std::string::npos) << report.message;

    // Without a line end there is no complete line at all, yet the file has content, so it may not
    // be called empty.
    report = FillLedger(std::string(1000, 'x'), ledger, true);  // one line longer than what was read
    EXPECT_EQ(report.rowsRead, 0);
    EXPECT_EQ(FindKind(ledger, "f", 0), 2);
    EXPECT_EQ(report.message.find("is empty"), std::string::npos) << report.message;
}

TEST(CopyUnpadded, TrimsEveryFieldOntoItsOwnLine)
{
    EXPECT_EQ(CopyUnpadded("h\r\nBudget for May           \r\n       0    \r\n"), "h\r\nBudget for May\r\n0\r\n");
    // The last field gets a line end even where the text had none, and LF and CR come out as CRLF.
    EXPECT_EQ(CopyUnpadded("a\nb\rc"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(CopyUnpadded("  \r\n\r\n"), "\r\n\r\n");  // empty fields keep their lines, so rows stay in step
    EXPECT_EQ(CopyUnpadded(""), "");
}

TEST(CopyUnpadded, CopyLoadsAsTheOriginal)
{
    const std::string bytes = test::Fixture("saved_may.dat");
    Ledger original;
    Ledger copy;
    FillLedger(bytes, original);
    // Padding is lost in the copy and restored on loading, so equal items show that trimming
    // dropped nothing that a ledger keeps.
    FillLedger(CopyUnpadded(bytes), copy);
    EXPECT_EQ(copy.Items, original.Items);
}

}  // namespace
}  // namespace klunk
