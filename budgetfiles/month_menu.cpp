/*
 * Turns a press on the month menu into a pick code, and a pick code with the person's answers into
 * the file to load or save. HitMonthMenu finds the code, the Asks functions tell whether a further
 * question is due, and the Result functions apply the answers. Each function works from its
 * arguments and constants alone, so nothing is remembered between calls.
 */
#include "budgetfiles/month_menu.h"

#include "budgetfiles/budget_names.h"

namespace klunk {

namespace {
constexpr double kFirstRowTop = 100;
constexpr double kRowPitch = 32;
constexpr double kBandHeight = 16;

// Codes of the left and right column, row by row. The default row's halves differ: the left gives the bare
// code (a question follows), the right the whole file name.
constexpr std::array<std::array<std::string_view, 2>, 7> kPickCodes{{
    {"jan", "jul"},
    {"feb", "aug"},
    {"mar", "sep"},
    {"apr", "oct"},
    {"may", "nov"},
    {"jun", "dec"},
    {"dat", "fenwix.dat"},
}};
}  // namespace

double MenuRowTop(int row)
{
    return kFirstRowTop + kRowPitch * row;
}

double MenuTextLeft(double windowWidth, double textWidth)
{
    return (windowWidth - textWidth) / 2;
}

std::optional<MenuPick> HitMonthMenu(double x, double y, double windowWidth, double rowTextWidth)
{
    const double centre = windowWidth / 2;
    const double half = rowTextWidth / 2;
    // Stays -1 when x is outside the text or exactly on the centre. In a window 400 wide with a
    // row text of 200, whole pixels 101 to 199 are the left column and 201 to 299 the right.
    int column = -1;
    if (centre - half < x && x < centre)
        column = 0;
    else if (centre < x && x < centre + half)
        column = 1;
    if (column < 0)
        return std::nullopt;
    for (int row = 0; row < static_cast<int>(kPickCodes.size()); ++row) {
        const double top = MenuRowTop(row);
        // Row 2 starts at 164, so y = 170 in the left column picks "mar", while y = 185 lies in
        // the gap before row 3 at 196.
        if (top < y && y < top + kBandHeight) {
            const std::string_view code = kPickCodes[row][column];
            const std::string_view name = row == 6 ? std::string_view("Default") : MonthNameOf(code);
            return MenuPick{std::string(code), std::string(name)};
        }
    }
    return std::nullopt;
}

std::string ConfirmText(std::string_view pickCode)
{
    return "You have selected " + std::string(pickCode) + "\n\rIs this O. K.";
}

bool ChooserAsksMonthly(std::string_view pickCode)
{
    return pickCode != kDefaultBudgetFile;
}

std::optional<std::string> ChooserResult(std::string_view pickCode, bool confirmed, bool monthlyYes)
{
    if (!confirmed)
        return std::nullopt;
    if (!ChooserAsksMonthly(pickCode))
        return std::string(pickCode);
    return monthlyYes ? MonthlyFileName(pickCode) : SpendDownFileName(pickCode);
}

bool SaveChooserAsks(std::string_view pickCode)
{
    return ChooserAsksMonthly(pickCode);
}

std::optional<std::string> SaveChooserResult(std::string_view pickCode, bool confirmed, bool monthlyYes)
{
    // The default file is turned away here because ChooserResult would hand it back as a file
    // name.
    if (!confirmed || pickCode == kDefaultBudgetFile)
        return std::nullopt;
    return ChooserResult(pickCode, confirmed, monthlyYes);
}

bool SaveRefusedForSpendDown(std::string_view fileName, bool spendDownMode)
{
    // Spend-down names pass in either mode.
    return spendDownMode && IsMonthlyName(fileName);
}

}  // namespace klunk
