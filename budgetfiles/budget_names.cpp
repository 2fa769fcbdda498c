/*
 * Maps month codes to month names and budget file names, and recognises those file names by their
 * prefix. The functions share one constant table and keep no other state.
 */
#include "budgetfiles/budget_names.h"

#include <cstdio>

namespace klunk {

// The order is relied on: file_year.cpp takes month n from index n - 1, and "dat" at index 12
// stays outside its search.
const std::array<MonthCode, 13> kMonthCodes{{
    {"jan", "January"},
    {"feb", "February"},
    {"mar", "March"},
    {"apr", "April"},
    {"may", "May"},
    {"jun", "June"},
    {"jul", "July"},
    {"aug", "August"},
    {"sep", "September"},
    {"oct", "October"},
    {"nov", "November"},
    {"dec", "December"},
    {"dat", "Default"},
}};

std::string_view MonthNameOf(std::string_view code)
{
    for (const auto& month : kMonthCodes) {
        if (month.code == code)
            return month.name;
    }
    return {};
}

std::string MonthlyFileName(std::string_view code)
{
    return "fenwix." + std::string(code);
}

std::string SpendDownFileName(std::string_view code)
{
    return "spnd." + std::string(code);
}

bool IsMonthlyName(std::string_view fileName)
{
    // substr shortens its count at the end of the text, so an empty or two-letter name simply
    // compares unequal.
    return fileName.substr(0, 3) == "fen";
}

bool IsSpendDownName(std::string_view fileName)
{
    return fileName.substr(0, 4) == "spnd";
}

std::string HeaderDate(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
    return text;
}

}  // namespace klunk
