/*
 * Pins down how amount text becomes whole cents, how rows are laid out in fixed-width fields, and
 * how the totals are scanned from those rows. The parameterized suites pair a case struct with a
 * table, and the case name becomes the test's name. The later tests build on the earlier ones:
 * RecomputeTotals is checked on rows written by SetItemRow and SetVoidRow, so a change in padding
 * or rounding can show up as a wrong total. Tests that need a filled ledger clear it before
 * writing rows, because the scans run on until a stop row or row 100.
 */
#include "ledger/ledger.h"

#include "tests/ledger/ledger_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace klunk {
namespace {

// One text with both results of reading it. The two are independent: "1 2.5" still counts 1250
// cents although it is not plain.
struct ReadingCase {
    const char* name;
    const char* text;
    long long cents;
    // True when the whole text was an ordinary number or nothing at all. Leading and trailing
    // blanks do not spoil it, and neither does a leading plus sign; a blank between digits, a
    // second point or a letter does.
    bool plain;
};

class ReadAmountTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadAmountTest, CountsTheLeadingNumberAndSaysWhetherItWasPlain)
{
    const AmountReading reading = ReadAmount(GetParam().text);
    EXPECT_EQ(reading.cents, GetParam().cents);
    EXPECT_EQ(reading.plain, GetParam().plain);
    // Holds for the whole table: its largest amount, 12345678901, makes 1234567890100 cents, still
    // below the limit.
    EXPECT_FALSE(reading.beyondLimit);
}

// Reading skips blanks and stops at the first character that cannot continue the number, keeping
// what was counted so far. So "7.5.1" gives 750, "1e3" gives 100 and "1,234.5" gives 100, since
// exponents and thousands separators are not understood. Empty and all-blank texts are a plain
// zero, while a lone point or sign is zero but not plain.
INSTANTIATE_TEST_SUITE_P(
    Ledger, ReadAmountTest,
    ::testing::Values(ReadingCase{"blanks_then_number", "    12.5", 1250, true},
                      ReadingCase{"blank_inside_digits", "1 2.5", 1250, false},
                      ReadingCase{"blanks_around_digits", " 1 2 ", 1200, false},
                      ReadingCase{"blank_after_point", "3. 25", 325, false},
                      ReadingCase{"blank_after_sign", "- 4", -400, false},
                      ReadingCase{"two_points", "7.5.1", 750, false}, ReadingCase{"three_points", "1.2.3", 120, false},
                      ReadingCase{"sentinel", "VoidXX", 0, false}, ReadingCase{"empty", "", 0, true},
                      ReadingCase{"all_blanks", "                         ", 0, true},
                      ReadingCase{"letters", "abc", 0, false}, ReadingCase{"digits_then_letters", "12abc", 1200, false},
                      ReadingCase{"leading_point", ".5", 50, true}, ReadingCase{"trailing_point", "5.", 500, true},
                      ReadingCase{"lone_point", ".", 0, false}, ReadingCase{"lone_sign", "-", 0, false},
                      ReadingCase{"plus_sign", "+8", 800, true}, ReadingCase{"negative", "  -50", -5000, true},
                      ReadingCase{"sign_inside_stops", "5-3", 500, false},
                      ReadingCase{"no_exponent", "1e3", 100, false}, ReadingCase{"comma_stops", "1,234.5", 100, false},
                      ReadingCase{"grouped_thousands_stop", "1,000.00", 100, false},
                      ReadingCase{"aligned_amount", "   19.99                 ", 1999, true},
                      ReadingCase{"long_amount", "12345678901", 1234567890100, true}),
    [](const auto& info) { return std::string(info.param.name); });

// 400 digits overflow a long long and even a double, so the count has to be held at the limit
// while the digits are read, not checked after a conversion.
TEST(ReadAmount, HugeDigitRunsCountTheLimit)
{
    EXPECT_EQ(ReadAmount(std::string(400, '9')).cents, kAmountCentsLimit);
    EXPECT_TRUE(ReadAmount(std::string(400, '9')).beyondLimit);
    // Length alone is not size: a long run of decimals must neither overflow nor set off the
    // limit, and a digit this far down leaves the amount at zero.
    EXPECT_EQ(ReadAmount("0." + std::string(400, '0') + "1").cents, 0);
}

struct CentsCase {
    // Held as std::string because some cases build their text with std::string(25, '9'); a pointer
    // into that temporary would dangle by the time the test runs.
    const char* name;
    std::string text;
    long long cents;
};

class AmountCentsTest : public ::testing::TestWithParam<CentsCase> {};

// Halves go towards plus infinity, decided on the decimal digits and not on a double. "1.005" is
// 100.5 cents and gives 101, and "-0.125" is -12.5 cents and gives -12. Digits past the third
// decimal still matter for negatives: "-0.1250001" lies beyond the half and gives -13.
TEST_P(AmountCentsTest, RoundsFromTheDigitsAsWritten)
{
    EXPECT_EQ(AmountCents(GetParam().text), GetParam().cents);
}

// Several of these lie just below the half as binary doubles (1.005 * 100 = 100.4999...).
INSTANTIATE_TEST_SUITE_P(
    Ledger, AmountCentsTest,
    ::testing::Values(
        CentsCase{"half_goes_up", "0.125", 13}, CentsCase{"below_half_goes_down", "0.124", 12},
        CentsCase{"binary_below_half_still_goes_up", "1.005", 101}, CentsCase{"another_binary_half", "0.285", 29},
        CentsCase{"and_another", "2.675", 268}, CentsCase{"just_above_half", "0.1250001", 13},
        CentsCase{"just_below_half", "0.1249999", 12},
        CentsCase{"negative_half_goes_towards_plus_infinity", "-0.125", -12},
        CentsCase{"negative_above_half", "-0.126", -13}, CentsCase{"negative_just_above_half", "-0.1250001", -13},
        CentsCase{"negative_half_cent_is_zero", "-0.005", 0}, CentsCase{"carry_through_nines", "999.995", 100000},
        CentsCase{"whole", "7", 700}, CentsCase{"aligned_field", "   19.99                 ", 1999},
        CentsCase{"blanks_inside_skipped", "1 2.5", 1250}, CentsCase{"two_points_stop", "7.5.1", 750},
        CentsCase{"leading_point", ".5", 50}, CentsCase{"no_number", "VoidXX", 0}, CentsCase{"blank", "        ", 0},
        CentsCase{"lone_point", ".", 0}, CentsCase{"leading_zeros", "0000000000000000000012", 1200},
        CentsCase{"largest_counted", "99999999999.99", kAmountCentsLimit},
        CentsCase{"beyond_limit_counts_the_limit", std::string(25, '9'), kAmountCentsLimit},
        CentsCase{"one_cent_beyond_counts_the_limit", "100000000000", kAmountCentsLimit},
        CentsCase{"rounding_up_beyond_the_limit", "99999999999.995", kAmountCentsLimit},
        CentsCase{"negative_beyond_limit", "-" + std::string(20, '9'), -kAmountCentsLimit}),
    [](const auto& info) { return std::string(info.param.name); });

struct LimitCase {
    const char* name;
    std::string text;
    bool beyond;
};

class AmountBeyondLimitTest : public ::testing::TestWithParam<LimitCase> {};

// The limit applies after rounding. "99999999999.994" rounds down to the largest amount and
// passes, while "99999999999.995" rounds up by one cent and is beyond. AmountCents returns the
// limit for both, so this function is what tells them apart.
TEST_P(AmountBeyondLimitTest, JudgesTheCentsAsCounted)
{
    EXPECT_EQ(AmountBeyondLimit(GetParam().text), GetParam().beyond);
}

// Negative amounts have the same limit in size, and leading zeros do not count towards it: a
// 19-digit text worth 99 is within. Text without a number counts as zero and is therefore within
// too.
INSTANTIATE_TEST_SUITE_P(Ledger, AmountBeyondLimitTest,
                         ::testing::Values(LimitCase{"largest", "99999999999.99", false},
                                           LimitCase{"rounds_down_to_the_largest", "99999999999.994", false},
                                           LimitCase{"rounds_up_beyond", "99999999999.995", true},
                                           LimitCase{"one_cent_beyond", "100000000000", true},
                                           LimitCase{"leading_zeros_do_not_count", "0000000000000000099", false},
                                           LimitCase{"twenty_nines", std::string(20, '9'), true},
                                           LimitCase{"four_hundred_nines", std::string(400, '9'), true},
                                           LimitCase{"negative_beyond", "-100000000000", true},
                                           LimitCase{"negative_largest", "-99999999999.99", false},
                                           LimitCase{"no_number", "VoidXX", false},
                                           LimitCase{"aligned_field", "   19.99                 ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AlignCase {
    const char* name;
    const char* text;
    const char* aligned;
};

class AlignAmountTest : public ::testing::TestWithParam<AlignCase> {};

// Amounts are padded on the left to eight characters, so "12.5" gets four blanks. Text already
// longer than eight comes back whole; cutting is left to SetItemRow.
TEST_P(AlignAmountTest, Aligns)
{
    EXPECT_EQ(AlignAmount(GetParam().text), GetParam().aligned);
}

INSTANTIATE_TEST_SUITE_P(Ledger, AlignAmountTest,
                         ::testing::Values(AlignCase{"short_is_right_aligned", "12.5", "    12.5"},
                                           AlignCase{"header_zero", "0", "       0"},
                                           AlignCase{"blank_is_eight_blanks", "", "        "},
                                           AlignCase{"exactly_eight", "12345.67", "12345.67"},
                                           AlignCase{"longer_is_kept_unaligned", "123456.789", "123456.789"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Name and amount are both exactly 25 characters wide. The amount is aligned to eight first and
// then padded on the right, so "450" becomes five blanks, the digits and 17 more blanks.
TEST(SetItemRow, CutsNameAndAmountToTheirFields)
{
    BudgetItem row;
    SetItemRow(row, 'i', "A name that is much longer than the field", std::string(30, '9'));
    EXPECT_EQ(row.Kind, "i");
    EXPECT_EQ(row.ItemName, "A name that is much longe");
    EXPECT_EQ(row.Amount, std::string(25, '9'));
    // Reuses the row that held longer texts, so the padding must also wipe out what was left of
    // them.
    SetItemRow(row, 'e', "Rent", "450");
    EXPECT_EQ(row.ItemName, "Rent                     ");
    EXPECT_EQ(row.Amount, "     450                 ");
}

// Dirties row 0 and row 100, the two ends of the range, so a loop that starts late or stops early
// is caught. A cleared kind is one blank, not an empty string.
TEST(ClearItems, LeavesEveryRowBlank)
{
    Ledger ledger;
    SetItemRow(ledger.Items[0], 'h', "Budget for May", "0");
    SetVoidRow(ledger.Items[100], 'f');
    ClearItems(ledger);
    for (const BudgetItem& row : ledger.Items) {
        EXPECT_EQ(row.Kind, " ");
        EXPECT_EQ(row.ItemName, std::string(25, ' '));
        EXPECT_EQ(row.Amount, std::string(25, ' '));
    }
}

// A ledger written from a compact list of rows starting at row 2, after two header rows.
struct Row {
    char kind;
    const char* amount;
};

// Clearing first leaves blank rows after the list. At most 99 entries fit between row 2 and
// kLastRow, and nothing here checks that.
Ledger MakeLedger(const std::vector<Row>& rows)
{
    Ledger ledger;
    ClearItems(ledger);
    SetItemRow(ledger.Items[0], 'h', "Budget for May", "0");
    SetItemRow(ledger.Items[1], 'h', "05-01-1996", "0");
    // Rows 0 and 1 are headers; FindKind also starts at row 2 by default.
    int r = 2;
    for (const Row& row : rows) {
        // Stop rows carry no item, so the amount given with an 'n' or 'f' entry is ignored.
        if (row.kind == 'n' || row.kind == 'f')
            SetVoidRow(ledger.Items[r], row.kind);
        else
            SetItemRow(ledger.Items[r], row.kind, "item", row.amount);
        ++r;
    }
    return ledger;
}

struct TotalsCase {
    const char* name;
    std::vector<Row> rows;
    double income;
    double expenses;
    double balance;
};

class TotalsTest : public ::testing::TestWithParam<TotalsCase> {};

// EXPECT_DOUBLE_EQ allows next to nothing around zero, so the balance in
// "many_cents_without_drift" passes only if cents are added as whole numbers: 0.1 + 0.2 + 0.3 -
// 0.6 in doubles leaves a small remainder.
TEST_P(TotalsTest, Recomputes)
{
    Ledger ledger = MakeLedger(GetParam().rows);
    RecomputeTotals(ledger);
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, GetParam().income);
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, GetParam().expenses);
    EXPECT_DOUBLE_EQ(ledger.Balance, GetParam().balance);
}

// Income is summed from row 2 until the first expense or stop row; expenses run from the first 'e'
// row, whatever kinds follow it, to the end row. So i 10, e 1, i 2 gives income 10 and expenses 3.
// An 'n' row ends the income but does not hide expenses after it. Items are rounded before adding:
// twice 0.125 is 13 + 13 cents, 0.26 and not 0.25.
INSTANTIATE_TEST_SUITE_P(
    Ledger, TotalsTest,
    ::testing::Values(
        TotalsCase{"each_item_rounded_before_adding", {{'i', "0.125"}, {'i', "0.125"}, {'f', ""}}, 0.26, 0, 0.26},
        TotalsCase{"below_half_cent", {{'i', "0.124"}, {'f', ""}}, 0.12, 0, 0.12},
        TotalsCase{
            "blank_and_letters_count_zero", {{'i', ""}, {'i', "abc"}, {'i', "5"}, {'e', ""}, {'f', ""}}, 5, 0, 5},
        TotalsCase{"no_income_rows", {{'e', "3"}, {'e', "4"}, {'f', ""}}, 0, 7, -7},
        TotalsCase{"new_budget_stops_at_n_row", {{'i', "100"}, {'i', "50"}, {'n', ""}}, 150, 0, 150},
        TotalsCase{"expense_of_half_cent", {{'e', "0.125"}, {'f', ""}}, 0, 0.13, -0.13},
        TotalsCase{"binary_halves_count_as_written", {{'i', "1.005"}, {'e', "0.285"}, {'f', ""}}, 1.01, 0.29, 0.72},
        TotalsCase{"negative_half_towards_plus_infinity", {{'i', "-0.125"}, {'f', ""}}, -0.12, 0, -0.12},
        TotalsCase{"column_adds_up", {{'e', "0.125"}, {'e', "0.125"}, {'e', "0.124"}, {'f', ""}}, 0, 0.38, -0.38},
        TotalsCase{"many_cents_without_drift",
                   {{'i', "0.1"}, {'i', "0.2"}, {'i', "0.3"}, {'e', "0.6"}, {'f', ""}},
                   0.6,
                   0.6,
                   0},
        TotalsCase{"any_kind_between_first_expense_and_end_counts",
                   {{'i', "10"}, {'e', "1"}, {'i', "2"}, {'f', ""}},
                   10,
                   3,
                   7},
        TotalsCase{"n_row_before_expenses_is_passed_over", {{'i', "10"}, {'n', ""}, {'e', "4"}, {'f', ""}}, 10, 4, 6},
        TotalsCase{"empty_budget", {{'f', ""}}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Totals, ScansWithoutStopRowEndAtRow100)
{
    // Only income rows and no stop row at all: every row up to 100 counts, and nothing past it is read.
    Ledger ledger;
    ClearItems(ledger);
    // Rows 2 to 100 inclusive are 99 rows of 1 each, hence the total of 99.
    for (int r = 2; r <= kLastRow; ++r)
        SetItemRow(ledger.Items[r], 'i', "x", "1");
    RecomputeTotals(ledger);
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, 99);
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 0);

    // Expenses that run to row 100 with no end row.
    for (int r = 50; r <= kLastRow; ++r)
        SetItemRow(ledger.Items[r], 'e', "x", "2");
    // Recomputing on the same ledger must start from zero again, not add to the 99 from before.
    // Rows 2 to 49 leave 48 of income, and the 51 rows from 50 to 100 make 102 of expenses.
    RecomputeTotals(ledger);
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, 48);
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 102);
    EXPECT_DOUBLE_EQ(ledger.Balance, -54);
}

// The totals start out non-zero so that stale values would show. With no stop row and no items,
// both scans run through blank rows and must still end at zero.
TEST(Totals, ClearedLedgerTotalsZero)
{
    Ledger ledger;
    ledger.IncomeTotal = 5;
    ledger.ExpenseTotal = 6;
    ClearItems(ledger);
    RecomputeTotals(ledger);
    EXPECT_DOUBLE_EQ(ledger.IncomeTotal, 0);
    EXPECT_DOUBLE_EQ(ledger.ExpenseTotal, 0);
    EXPECT_DOUBLE_EQ(ledger.Balance, 0);
}

// The second argument is a set of kinds, and the first row matching any of them wins: "ef" finds
// the 'e' in row 3 before the 'f' in row 4. No match gives -1.
TEST(FindKind, SearchesFromRowToRow100)
{
    Ledger ledger = MakeLedger({{'i', "1"}, {'e', "2"}, {'f', ""}});
    EXPECT_EQ(FindKind(ledger, "ef"), 3);
    EXPECT_EQ(FindKind(ledger, "f"), 4);
    EXPECT_EQ(FindKind(ledger, "h"), -1);  // rows 0 and 1 lie before the default start
    EXPECT_EQ(FindKind(ledger, "h", 0), 0);
    EXPECT_EQ(FindKind(ledger, "n"), -1);
    // The last row is part of the search: the same call that just gave -1 must now find it.
    SetVoidRow(ledger.Items[kLastRow], 'n');
    EXPECT_EQ(FindKind(ledger, "n"), kLastRow);
}

}  // namespace
}  // namespace klunk
