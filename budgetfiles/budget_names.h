#pragma once
// Budget file names and month codes. Every budget file lies in the home folder: the default budget
// "fenwix.dat", "fenwix." + code for a month's budget and "spnd." + code for its spend-down sheet.

#include "ledger/editing_rules.h"  // StampHeaders, which New Data and saving both use

#include <array>
#include <string>
#include <string_view>

namespace klunk {

inline constexpr std::string_view kDefaultBudgetFile = "fenwix.dat";

struct MonthCode {
    std::string_view code;  // the file name's extension
    std::string_view name;  // the month name that headers and the menu use
};
// The twelve months in calendar order, then the default budget ("dat", "Default").
extern const std::array<MonthCode, 13> kMonthCodes;

// The full name for a code ("jan" gives "January", "dat" gives "Default"); empty for an unknown code.
std::string_view MonthNameOf(std::string_view code);

std::string MonthlyFileName(std::string_view code);    // "fenwix." + code
std::string SpendDownFileName(std::string_view code);  // "spnd." + code
bool IsMonthlyName(std::string_view fileName);         // first three letters "fen", same case
bool IsSpendDownName(std::string_view fileName);       // first four letters "spnd", same case

// The header row's date: "mm-dd-yyyy", two-digit month and day, four-digit year.
std::string HeaderDate(int year, int month, int day);

}  // namespace klunk
