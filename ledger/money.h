#pragma once
// Money is whole cents. AmountCents reads an amount text and FormatCents shows cents: the totals, the listing, the
// printed report, the chart, the CSV and the year view all go through this one pair, so they agree to the cent.

#include <string>
#include <string_view>

namespace klunk {

using Cents = long long;

// The largest amount KLUNK counts, 99,999,999,999.99, in cents. A full ledger (98 items) then keeps every total and
// the balance below 10,000,000,000,000, whose cents a double holds and gives back exactly (15 significant digits).
// Larger amounts are refused at typing; one read from a file counts as the limit, with its sign, everywhere.
inline constexpr Cents kAmountCentsLimit = 9'999'999'999'999;
inline constexpr std::string_view kAmountLimitText = "99,999,999,999.99";

// What an amount text counts. The number is read from the text's start: blanks are skipped wherever they stand, an
// optional sign, digits and at most one point are taken, and reading stops at the first character that cannot go on
// ("12abc" and "1e3" count their leading 12 and 1, "1.2.3" counts 1.2, "abc" counts nothing). Rounded to whole
// cents on the digits as written, so no binary fraction can tip it: half a cent goes up, towards plus infinity
// (floor(x * 100 + 0.5)); then held to the limit with its sign.
struct AmountReading {
    Cents cents = 0;
    // Blank, or a plain amount: blanks around an optional sign, digits and at most one point, with a digit.
    bool plain = true;
    bool beyondLimit = false;  // the rounded amount lies beyond kAmountCentsLimit either way
};
AmountReading ReadAmount(std::string_view text);

// ReadAmount(text).cents: "1.005" gives 101, "0.285" gives 29, "-0.125" gives -12, "-0.126" gives -13.
Cents AmountCents(std::string_view text);
bool AmountBeyondLimit(std::string_view text);

// The pattern "##,##0.00", written by hand so the machine's locale never changes the comma or the point: thousands
// grouped by commas, at least one digit before the point, exactly two after, a leading minus for negatives
// (123450 gives "1,234.50", -12 gives "-0.12").
std::string FormatCents(Cents cents);

// An amount text as every view shows it: what it counts (FormatCents(AmountCents(text))), or nothing for a blank.
std::string FormatAmount(std::string_view amountText);

// The ledger's totals are held as doubles (cents / 100), exact for any sum of counted amounts; these convert.
inline double CentsValue(Cents cents)
{
    return static_cast<double>(cents) / 100.0;
}
Cents TotalCents(double total);

}  // namespace klunk
