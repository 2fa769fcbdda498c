/*
 * Runs amount text through FormatAmount and whole cents through FormatCents, and compares the
 * results with a pattern of comma-grouped digits and two decimals. The text cases form a parameter
 * table, so each row is reported as its own test, while the cents cases share one test and one
 * loop. Blank or empty text must show as nothing, whereas text that counts to zero must show as
 * 0.00.
 */
#include "ledger/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace klunk {
namespace {

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// just letters, digits and underscores.
struct TextCase {
    const char* name;
    std::string text;
    std::string shown;
};

class FormatAmountTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FormatAmountTextTest, Shows)
{
    EXPECT_EQ(FormatAmount(std::string_view(GetParam().text)), GetParam().shown);
}

// Amount fields as the ledger holds them: right-aligned in 8, filled with blanks to 25.
std::string Field(const std::string& aligned)
{
    // The text may be at most 25 long: the subtraction is unsigned and would wrap to a huge count.
    // "  1234.5" is 8 long and gets 17 blanks.
    return aligned + std::string(25 - aligned.size(), ' ');
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatAmountTextTest,
    ::testing::Values(
        TextCase{"thousands", Field("  1234.5"), "1,234.50"},
        TextCase{"millions_rounded", "1234567.891", "1,234,567.89"}, TextCase{"zero", Field("       0"), "0.00"},
        TextCase{"negative", "  -12.5", "-12.50"}, TextCase{"plus_sign", "+3", "3.00"},
        TextCase{"point_first", ".5", "0.50"}, TextCase{"point_last", "5.", "5.00"},
        TextCase{"leading_zeros", "0007", "7.00"}, TextCase{"half_cent_up", "0.125", "0.13"},
        TextCase{"half_cent_no_binary_error", "2.675", "2.68"}, TextCase{"below_half_down", "0.124999", "0.12"},
        TextCase{"carry_into_new_group", "999.995", "1,000.00"}, TextCase{"binary_half_as_counted", "1.005", "1.01"},
        TextCase{"negative_half_towards_plus_infinity", "-0.125", "-0.12"},
        TextCase{"negative_above_half", "-0.126", "-0.13"}, TextCase{"negative_half_cent_is_zero", "-0.005", "0.00"},
        TextCase{"negative_rounding_to_zero", "-0.004", "0.00"},
        TextCase{"largest_counted", "99999999999.99", "99,999,999,999.99"},
        TextCase{"beyond_the_limit_shows_the_limit_it_counts", "123456789012345678901.5", "99,999,999,999.99"},
        TextCase{"one_cent_beyond_shows_the_limit", "100000000000", "99,999,999,999.99"},
        TextCase{"negative_beyond_shows_the_negative_limit", "-100000000000", "-99,999,999,999.99"},
        TextCase{"blank_field", Field("        "), ""}, TextCase{"empty", "", ""},
        // No plain amount: shown as what it counts, never as typed.
        TextCase{"two_points_count_up_to_the_second", Field("  12.5.1"), "12.50"},
        TextCase{"letters_count_nothing", "abc", "0.00"}, TextCase{"digits_then_letters", "12abc", "12.00"},
        TextCase{"exponent_not_read", "1e3", "1.00"}, TextCase{"comma_stops", "1,000.00", "1.00"},
        TextCase{"blank_inside_skipped", " 1 2 ", "12.00"}, TextCase{"sign_only", "  -", "0.00"},
        TextCase{"point_only", ".", "0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatCents, WholeCentsInThePattern)
{
    // The smallest long long has no positive counterpart, so a formatter that simply negates its
    // argument overflows on the last row. That row also shows that FormatCents does not hold its
    // result to kAmountCentsLimit.
    const std::pair<long long, std::string> cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-12, "-0.12"},
        {123450, "1,234.50"},
        {-100000, "-1,000.00"},
        {kAmountCentsLimit, "99,999,999,999.99"},
        {std::numeric_limits<long long>::min(), "-92,233,720,368,547,758.08"},
    };
    for (const auto& [cents, shown] : cases)
        EXPECT_EQ(FormatCents(cents), shown) << cents;
}

}  // namespace
}  // namespace klunk
