#pragma once
// The month menu that both the start-up chooser and the save chooser draw, its click areas, its texts and
// the outcome of each chooser. Positions are pixels on the main window; text widths come from the caller,
// who measures them in the window's font.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace klunk {

inline constexpr std::string_view kMenuTitle = "File for Month of..?";
inline constexpr double kMenuTitleTop = 64;
inline constexpr std::array<std::string_view, 7> kMenuRows{
    "JAN              JUL", "FEB              AUG", "MAR              SEP", "APR              OCT",
    "MAY              NOV", "JUN              DEC", "Use Default dat file",
};
// The key legend of the start-up chooser, orange, from the top of a would-be row 7, one text line apart.
inline constexpr std::array<std::string_view, 4> kMenuLegend{
    "HandiKeys:",
    "<F1> for KLUNK Help, twice for windows help.",
    "<ALT + L> for License",
    "<ALT + M> for the Manual",
};
inline constexpr double kMenuLegendTop = 324;

// Top of menu row k (0..6): 100 + 32k. Each line is centred: left edge (W - its width) / 2.
double MenuRowTop(int row);
double MenuTextLeft(double windowWidth, double textWidth);

struct MenuPick {
    std::string code;       // "jan".."dec", "dat" (left half of the default row) or "fenwix.dat" (right half)
    std::string monthName;  // "January".."December" or "Default"
};

// Maps a press to a pick. `rowTextWidth` is the width of "JAN              JUL", which sets the columns of
// every row: left C - Wr/2 < x < C, right C < x < C + Wr/2, with C = W/2; row k's band 100+32k < y < 116+32k.
// All bounds are exclusive, so edges, gaps between bands and the centre line give nothing.
std::optional<MenuPick> HitMonthMenu(double x, double y, double windowWidth, double rowTextWidth);

// Message texts of the choosers. A line break is a carriage return, except in the confirmation.
std::string ConfirmText(std::string_view pickCode);
inline constexpr std::string_view kQuitText = "Are you sure you want to quit\rwithout saving?";
inline constexpr std::string_view kMonthlyQuestion =
    "Do you wish to do a Monthly budget?\rAnswering 'No' will load a spenddown sheet instead.";
inline constexpr std::string_view kSaveQuestion =
    "Do you wish to save a Monthly budget?\rAnswering 'No' will save a spenddown sheet instead.";

// The start-up chooser asks the monthly question for every confirmed pick except the right half of the
// default row.
bool ChooserAsksMonthly(std::string_view pickCode);
// The file the start-up chooser opens: none when declined, the pick "fenwix.dat" as it is, otherwise
// "fenwix." or "spnd." + code as the monthly question was answered.
std::optional<std::string> ChooserResult(std::string_view pickCode, bool confirmed, bool monthlyYes);

// The save chooser asks its question for every confirmed pick except the right half of the default row.
bool SaveChooserAsks(std::string_view pickCode);
// The file the save chooser writes: none when declined or for "fenwix.dat", otherwise "fenwix." or
// "spnd." + code as the save question was answered.
std::optional<std::string> SaveChooserResult(std::string_view pickCode, bool confirmed, bool monthlyYes);
// A monthly budget picked after a spend-down sheet was loaded: refused, and the person is told why and what to do,
// or they would believe the budget saved and lose it at the end.
bool SaveRefusedForSpendDown(std::string_view fileName, bool spendDownMode);
// One paragraph a sentence, with no line breaks inside: the message box wraps them, and a break of our own
// beside its wrapping leaves words alone on ragged lines.
inline constexpr std::string_view kSpendDownOnlyText =
    "Nothing was saved.\r\rA spend-down sheet was loaded, so only spend-down sheets can be saved until KLUNK "
    "ends.\r\rTo save this sheet, click Save again and answer 'No' to \"Do you wish to save a Monthly budget?\"";

}  // namespace klunk
