/*
 * Checks how the text fields of a bank file turn into calendar days and whole cents. Reading goes
 * in two steps: DecideDateOrder and DecideDecimalMark look at a set of values together, and
 * ReadBankDate and ReadBankAmount then read single values with the order or mark they are given.
 * Text that cannot be read gives nullopt, not a guess. CentsText goes the other way, from cents to
 * text. The tests share no state, so a new case is just another row in a table.
 */
#include "statements/bank_formats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace klunk {
namespace {

// A text, the order to read it in, and the day it must give, or nullopt where it must be refused.
struct DateCase {
    const char* text;
    DateOrder order;
    std::optional<CalendarDate> expected;
};

class BankDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(BankDate, ReadsOnlyRealDaysInItsOrder)
{
    EXPECT_EQ(ReadBankDate(GetParam().text, GetParam().order), GetParam().expected) << GetParam().text;
}

// Blanks around the text and single digits are accepted. Two-digit years fall in either century:
// 26 gives 2026 and 99 gives 1999. 29.02 is a day in 2024 but not in 2026, and 14/03/2026 read
// month first would need a month 14. The separator must suit the order, so dots are refused for
// Iso.
INSTANTIATE_TEST_SUITE_P(Cases, BankDate,
                         ::testing::Values(DateCase{"2026-03-14", DateOrder::Iso, CalendarDate{2026, 3, 14}},
                                           DateCase{" 2026-3-4 ", DateOrder::Iso, CalendarDate{2026, 3, 4}},
                                           DateCase{"14.03.2026", DateOrder::DayDot, CalendarDate{2026, 3, 14}},
                                           DateCase{"14.03.26", DateOrder::DayDot, CalendarDate{2026, 3, 14}},
                                           DateCase{"01.01.99", DateOrder::DayDot, CalendarDate{1999, 1, 1}},
                                           DateCase{"14/03/2026", DateOrder::DaySlash, CalendarDate{2026, 3, 14}},
                                           DateCase{"03/14/2026", DateOrder::MonthSlash, CalendarDate{2026, 3, 14}},
                                           DateCase{"3/4/26", DateOrder::MonthSlash, CalendarDate{2026, 3, 4}},
                                           DateCase{"29.02.2024", DateOrder::DayDot, CalendarDate{2024, 2, 29}},
                                           DateCase{"29.02.2026", DateOrder::DayDot, std::nullopt},
                                           DateCase{"31/04/2026", DateOrder::DaySlash, std::nullopt},
                                           DateCase{"14/03/2026", DateOrder::MonthSlash, std::nullopt},
                                           DateCase{"2026-13-01", DateOrder::Iso, std::nullopt},
                                           DateCase{"14.03.2026", DateOrder::Iso, std::nullopt},
                                           DateCase{"14.03", DateOrder::DayDot, std::nullopt},
                                           DateCase{"1.2.3.4", DateOrder::DayDot, std::nullopt},
                                           DateCase{"x4.03.2026", DateOrder::DayDot, std::nullopt},
                                           DateCase{"", DateOrder::Iso, std::nullopt}));

TEST(DateOrderOfAFile, IsDecidedByAllItsValues)
{
    // Starts as true so that the first call has to clear it.
    bool ambiguous = true;
    // The 13 cannot be a month, so that one value settles the order for the first value too, which
    // could be read both ways.
    std::vector<std::string> monthFirst = {"03/02/2026", "03/13/2026"};
    EXPECT_EQ(DecideDateOrder(monthFirst, ambiguous), DateOrder::MonthSlash);
    EXPECT_FALSE(ambiguous);
    std::vector<std::string> dayFirst = {"03/02/2026", "13/03/2026"};
    EXPECT_EQ(DecideDateOrder(dayFirst, ambiguous), DateOrder::DaySlash);
    EXPECT_FALSE(ambiguous);
    // No part is above 12, so both orders fit. Day first is chosen, and the flag tells the caller
    // that it was a choice.
    std::vector<std::string> either = {"03/02/2026", "04/03/2026"};
    EXPECT_EQ(DecideDateOrder(either, ambiguous), DateOrder::DaySlash);
    EXPECT_TRUE(ambiguous);
    // The first value needs day first and the second month first. No single order reads both, so
    // there is no answer.
    std::vector<std::string> mixed = {"13/03/2026", "03/14/2026"};
    EXPECT_EQ(DecideDateOrder(mixed, ambiguous), std::nullopt);
    std::vector<std::string> iso = {"2026-03-02"};
    EXPECT_EQ(DecideDateOrder(iso, ambiguous), DateOrder::Iso);
}

// `beyond` separates an amount too large for the ledger from text that is no amount; both give
// nullopt. It defaults to false, so just the too-large rows name it.
struct AmountCase {
    const char* text;
    char mark;
    std::optional<long long> cents;
    bool beyond = false;
};

class BankAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(BankAmount, ReadsIntoTheLedgersCents)
{
    bool beyond = false;
    EXPECT_EQ(ReadBankAmount(GetParam().text, GetParam().mark, &beyond), GetParam().cents) << GetParam().text;
    EXPECT_EQ(beyond, GetParam().beyond) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BankAmount,
    ::testing::Values(AmountCase{"-12.50", '.', -1250}, AmountCase{"12,50", ',', 1250},
                      AmountCase{"-1.234,56", ',', -123456}, AmountCase{"1,234.56", '.', 123456},
                      AmountCase{"1 234,56", ',', 123456}, AmountCase{"12,50-", ',', -1250}, AmountCase{"+7", '.', 700},
                      AmountCase{"(40.00)", '.', -4000}, AmountCase{"-47,30 \xE2\x82\xAC", ',', -4730},
                      AmountCase{"EUR -5,00", ',', -500}, AmountCase{"$1,020.00", '.', 102000},
                      AmountCase{"1.005", '.', 101}, AmountCase{"-0.125", '.', -12}, AmountCase{"0", '.', 0},
                      AmountCase{"99,999,999,999.99", '.', 9'999'999'999'999},
                      AmountCase{"100,000,000,000.00", '.', std::nullopt, true},
                      AmountCase{"-123456789012345678901", '.', std::nullopt, true},
                      AmountCase{"1,23,456.00", '.', std::nullopt}, AmountCase{"12.", '.', std::nullopt},
                      AmountCase{"1.2.3", ',', std::nullopt}, AmountCase{"abc", '.', std::nullopt},
                      AmountCase{"--5", '.', std::nullopt}, AmountCase{"", '.', std::nullopt}));

TEST(DecimalMarkOfAFile, IsShownByTheValuesThatShowItPlainly)
{
    // -1.234 could be grouped thousands or a decimal, so 12,50 decides for the comma.
    EXPECT_EQ(DecideDecimalMark(std::vector<std::string>{"-1.234", "12,50"}), ',');
    EXPECT_EQ(DecideDecimalMark(std::vector<std::string>{"1,234", "12.5"}), '.');
    EXPECT_EQ(DecideDecimalMark(std::vector<std::string>{"1.234,00"}), ',');
    // A mark that occurs twice in one value can only be grouping, which leaves the comma as the
    // decimal mark.
    EXPECT_EQ(DecideDecimalMark(std::vector<std::string>{"1.234.567"}), ',');
    // No value shows a mark at all, and the point is the default.
    EXPECT_EQ(DecideDecimalMark(std::vector<std::string>{"12"}), '.');
}

TEST(CentsText, IsWhatTheLedgerReadsBack)
{
    // No grouping is written, and the cents keep two digits: 5 becomes 05, and 7 alone becomes
    // 0.07.
    EXPECT_EQ(CentsText(-123405), "-1234.05");
    EXPECT_EQ(CentsText(7), "0.07");
    EXPECT_EQ(CentsText(0), "0.00");
}

}  // namespace
}  // namespace klunk
