#pragma once
// Dates and amounts as banks write them. The ledger's own amount reader takes only "1234.56"; statements also
// carry decimal commas, thousands grouping and day-first dates, read here into the ledger's whole cents.

#include "statements/transaction.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace klunk {

// The text without the blanks, tabs and carriage returns around it, as fields, lines and rules come.
std::string_view TrimSpaces(std::string_view text);

enum class DateOrder {
    Iso,        // 2026-03-14
    DayDot,     // 14.03.2026
    DaySlash,   // 14/03/2026
    MonthSlash  // 03/14/2026 (also QIF's 3/14'26)
};

// A date in the given order, naming a real day; two-digit years are 2000 to 2069 and 1970 to 1999.
std::optional<CalendarDate> ReadBankDate(std::string_view text, DateOrder order);

// The one order that reads every text, decided by the whole column. `ambiguous` is set when day-first and
// month-first both read all of them (then day-first is taken). Nothing when no order reads them all.
std::optional<DateOrder> DecideDateOrder(std::span<const std::string> texts, bool& ambiguous);

// The decimal mark of a column of amounts: ',' or '.', decided by the values that show it plainly
// ("12,50", "1.234,56"); '.' when none does.
char DecideDecimalMark(std::span<const std::string> texts);

// An amount in whole cents, by the ledger's rounding: an optional sign in front or a minus behind ("12,50-"),
// a currency sign or code around it, grouping by threes with the other mark or blanks. Nothing when the text
// is not such an amount or passes the ledger's limit (`beyondLimit` then set).
std::optional<long long> ReadBankAmount(std::string_view text, char decimalMark, bool* beyondLimit = nullptr);

// Whole cents as the plain text the ledger reads: "-1234.50".
std::string CentsText(long long cents);

}  // namespace klunk
