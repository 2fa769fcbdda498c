#pragma once
// The printed report as a list of lines in twips (1440 to the inch) from the top left of the printable area. The
// printer code replays them, starting a new page whenever `page` goes up; empty lines print nothing.

#include "ledger/ledger.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace klunk {

inline constexpr int kPrintIncomeSpacing = 240;   // income row r at y = (r + 3) * 240
inline constexpr int kPrintExpenseSpacing = 480;  // expense row r at y = ((r mod 28) + 1) * 480
inline constexpr int kPrintExpenseRowsPerPage = 28;
inline constexpr int kPrintIncomeAmountRight = 6000;
inline constexpr int kPrintExpenseAmountRight = 7500;
inline constexpr int kPrintTotalsRight = 4500;
inline constexpr int kLetterPageHeight = 15840;  // 11 inches

struct PrintLine {
    int page = 1;  // from 1
    int x = 0;
    int y = 0;  // top of the text
    std::string text;
    bool operator==(const PrintLine&) const = default;
};

// Width of a text in the printer's font, in twips.
using PrintTextWidth = std::function<int(std::string_view)>;

// Heading and date rows at (0, 0) and (0, 240); income rows from row 2 up to the first row of kind "e", "n" or
// "f", amounts ending at x = 6000; when that row is an "e" row, the expense rows from it up to the end marker,
// amounts ending at 7500, a new page after every row r with (r + 1) mod 28 == 0; two empty lines; then the
// income, expense and balance totals ending at 4500, one `lineHeight` apart. Never reads past row 100.
//
// Reports whose rows would not fit that layout keep its spacing and columns but move on a page:
// - an income row that would run off the foot of the page starts a new page at its top (y = 0);
// - when the first expense row's place is not below the last income row (first expense at row 28 or later),
//   the expense rows start on a new page, the first of them at y = 480, and the page still breaks after rows
//   27, 55 and 83;
// - an expense row or a total that would run off the foot starts a new page: an expense row at y = 480, a total
//   at the top.
// A line fits when its top plus `lineHeight` is at most `pageHeight`.
std::vector<PrintLine> LayoutPrint(const Ledger& ledger, const PrintTextWidth& textWidth, int lineHeight,
                                   int pageHeight = kLetterPageHeight);

}  // namespace klunk
