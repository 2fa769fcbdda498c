#pragma once
// The ledger listing on the screen as a list of steps: the window replays them in order, drawing each text and
// waiting for a key (then clearing) where a page is full. Positions are pixels from the top left.
// reports/: the report rules, plain C++.

#include "ledger/ledger.h"
#include "reports/report_colours.h"

#include <cstdint>
#include <string>
#include <vector>

namespace klunk {

inline constexpr int kListingLinePitch = 16;  // row r stands at y = 16 * (r mod 26)
inline constexpr int kListingLinesPerPage = 26;
inline constexpr int kListingIncomeAmountX = 300;
inline constexpr int kListingExpenseAmountX = 400;

inline constexpr std::uint32_t kListingHeaderColour = Rgb(255, 255, 0);
inline constexpr std::uint32_t kListingNameColour = Rgb(128, 128, 255);
inline constexpr std::uint32_t kListingExpenseNameColour = Rgb(255, 128, 128);
inline constexpr std::uint32_t kListingAmountColour = Rgb(0, 0, 255);
inline constexpr std::uint32_t kListingExpenseAmountColour = Rgb(255, 0, 0);
inline constexpr std::uint32_t kListingTotalsColour = Rgb(255, 255, 0);
inline constexpr std::uint32_t kListingZeroBalanceColour = Rgb(128, 128, 128);
inline constexpr std::uint32_t kListingNegativeBalanceColour = Rgb(255, 0, 0);
inline constexpr std::uint32_t kListingPositiveBalanceColour = Rgb(255, 255, 0);
inline constexpr std::uint32_t kListingEndColour = Rgb(0, 255, 255);  // text colour left set afterwards

struct ListingStep {
    enum Kind {
        Text,        // draw `text` at (x, y) in `colour`
        WaitForKey,  // wait for a key on the listing screen, then clear it; the print position returns to the top
        EmptyLine,   // nothing drawn: the line at y stays empty before the totals
        TotalLine,   // like Text, one of the three totals lines
    };
    Kind kind = Text;
    int x = 0;
    int y = 0;
    std::string text;
    std::uint32_t colour = 0;
    bool operator==(const ListingStep&) const = default;
};

// One line of a listing: its texts, each at its own x.
struct ListingCell {
    int x = 0;
    std::string text;
    std::uint32_t colour = 0;
};
using ListingRow = std::vector<ListingCell>;

// Rows paged as the listing pages them: row r at y = 16 * (r mod 26), and a wait after every row r with
// (r + 1) mod 26 == 0. Other screens shown in the listing's style lay out their lines with it too.
std::vector<ListingStep> LayoutListingRows(const std::vector<ListingRow>& rows);

// About as many characters as the listing's font fits across the design's width.
inline constexpr std::size_t kListingColumns = 80;

// UTF-8 text longer than `columns` characters, broken at blanks (or inside a word with none) into lines of at
// most that many; the lines after the first are indented by two blanks.
std::vector<std::string> BrokenAtBlanks(std::string text, std::size_t columns);

// Header rows (all 25 characters) at (0, 0) and (0, 16); rows from 2 while the name is not the end marker, never
// past row 100; a wait after every row r with (r + 1) mod 26 == 0; then the empty line and the three totals,
// flowing one `lineHeight` (the font's) apart from the print position: the line below the last text drawn, or the
// top after a wait.
std::vector<ListingStep> LayoutListing(const Ledger& ledger, int lineHeight);

// Grey for a zero balance, red below zero, yellow above.
std::uint32_t BalanceColour(double balance);

}  // namespace klunk
