#pragma once
// Amounts as the listing and the printed report show them: the pattern "##,##0.00", written by hand so that the
// machine's locale can never change the comma or the point.

#include <string>
#include <string_view>

namespace klunk {

// Thousands grouped by commas, at least one digit before the point, exactly two after it, a leading minus for
// negatives: 1234.5 gives "1,234.50", 0 gives "0.00". Halves round away from zero, decided on the shortest decimal
// text of the value (2.675 gives "2.68", as the user typed it, not as the binary double lies just below it).
// A value that rounds to zero shows as "0.00", never "-0.00". Infinities and NaN show as "inf", "-inf", "nan".
std::string FormatAmount(double value);

// Whole cents in the same pattern: 123450 gives "1,234.50", -12 gives "-0.12".
std::string FormatCents(long long cents);

// An amount text of the ledger. Only blanks (or nothing) gives the empty text. A number (blanks around it, an
// optional sign, digits with at most one point) shows the cents the totals count for it (AmountCents), so a column
// always adds up to its total; a number beyond the largest amount counted shows that limit, as it counts. Any other
// text ("12.5.1", "abc", "VoidXX") is shown as it stands, less the blanks that fill the field on the right: they are
// invisible on screen, and would push a right-aligned printed column to the left.
std::string FormatAmount(std::string_view amountText);

}  // namespace klunk
