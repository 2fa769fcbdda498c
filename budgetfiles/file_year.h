#pragma once
// The year a month's file belongs to. Month files carry no year in their names ("fenwix.jan"), but every save
// stamps the second header row with the date ("mm-dd-yyyy"); the file belongs to the year that puts its month
// within six months of that stamp, so a January budget made in late December belongs to the next year, and a
// December sheet saved in early January to the year before.

#include "ledger/ledger.h"

#include <optional>
#include <string>
#include <string_view>

namespace klunk {

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1 … 12
    int day = 0;    // 1 … 31
    bool operator==(const CalendarDate&) const = default;
};

// A header date "mm-dd-yyyy" (blanks around it allowed) naming a real day of the calendar; nothing otherwise.
std::optional<CalendarDate> ReadHeaderDate(std::string_view text);

// The year of `month` (1 … 12) within six months of `stamp`: the stamp's year, the one before when the month
// lies more than six months after the stamp's month, the one after when more than six months before it. Exactly
// six months either way stays in the stamp's year.
int YearOfMonth(int month, const CalendarDate& stamp);

// The year of a month's ledger by its second header row; nothing when that row holds no readable date, or when the
// first header row does not name the month ("Budget for January"): a month file made as a copy of the default
// budget carries the default's heading and date until it is first saved as that month, and has no year of its own.
std::optional<int> LedgerYear(int month, const Ledger& ledger);

// The month number (1 … 12) of a file's month code ("jan" … "dec"); 0 for the default budget and anything else.
int MonthNumberOfCode(std::string_view code);

// The month number (1 … 12) of a month file's name ("fenwix.jan", "spnd.jan"); 0 for any other name.
int MonthNumberOfFile(std::string_view fileName);

// What a month file's stamp says of its year, read from its first lines without loading the whole file.
struct FileStamp {
    enum class State {
        Missing,     // nothing of that name
        Unreadable,  // not a plain file, or it could not be read
        Copy,        // its first header row names no month of its own: a copy never saved as this month
        NoDate,      // read, but its second header row holds no readable date
        Dated,       // `year` is the file's year
    };
    State state = State::Missing;
    int year = 0;
};
FileStamp ReadFileStamp(const std::string& path, int month);

}  // namespace klunk
