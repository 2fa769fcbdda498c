/*
 * Works out which year a month's budget belongs to, from its heading and the date under it.
 * LedgerYear takes both from a loaded ledger, ReadFileStamp from the first five lines of a file;
 * each checks the heading, then passes the date through ReadHeaderDate and YearOfMonth. The two
 * apply the same tests, so a change to one belongs in the other.
 */
#include "budgetfiles/file_year.h"

#include "budgetfiles/budget_format.h"
#include "budgetfiles/budget_names.h"
#include "files/safe_files.h"

#include <algorithm>

namespace klunk {

namespace {
bool IsDigits(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    // Empty text passes the loop without a failing character and has to be refused here.
    return !text.empty();
}

// Needs text that IsDigits accepted; four digits at most reach it, so the result stays within
// 9999.
int Number(std::string_view digits)
{
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

// The month must be 1 to 12, as it indexes the table. February has 29 days in 2000 and 2024, 28 in
// 1900.
int DaysIn(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}
// Whether a first header row is the heading a save of that month writes.
bool NamesItsMonth(int month, std::string_view heading)
{
    return TrimBlanks(heading) == "Budget for " + std::string(kMonthCodes[std::size_t(month - 1)].name);
}
}  // namespace

std::optional<CalendarDate> ReadHeaderDate(std::string_view text)
{
    text = TrimBlanks(text);
    // The length is tested first, so the fixed positions below exist.
    if (text.size() != 10 || text[2] != '-' || text[5] != '-')
        return std::nullopt;
    const std::string_view mm = text.substr(0, 2), dd = text.substr(3, 2), yyyy = text.substr(6, 4);
    if (!IsDigits(mm) || !IsDigits(dd) || !IsDigits(yyyy))
        return std::nullopt;
    const CalendarDate date{Number(yyyy), Number(mm), Number(dd)};
    // The month's range is tested before DaysIn uses it as an index. "02-29-2023" fails on the
    // last test, 29 being more than 28.
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysIn(date.year, date.month))
        return std::nullopt;
    return date;
}

int YearOfMonth(int month, const CalendarDate& stamp)
{
    // January stamped in December 2025 gives 1 - 12 = -11, so 2026; December stamped in January
    // 2026 gives 11, so 2025.
    const int ahead = month - stamp.month;
    if (ahead > 6)
        return stamp.year - 1;
    if (ahead < -6)
        return stamp.year + 1;
    return stamp.year;
}

std::optional<int> LedgerYear(int month, const Ledger& ledger)
{
    // The range test comes first because NamesItsMonth indexes the month table without checking.
    if (month < 1 || month > 12 || ledger.Items[1].kind() != 'h' || !NamesItsMonth(month, ledger.Items[0].ItemName))
        return std::nullopt;
    const std::optional<CalendarDate> stamp = ReadHeaderDate(ledger.Items[1].ItemName);
    if (!stamp)
        return std::nullopt;
    return YearOfMonth(month, *stamp);
}

int MonthNumberOfCode(std::string_view code)
{
    // Stops after the twelve months, so "dat" gives 0 like an unknown code.
    for (int m = 0; m < 12; ++m)
        if (kMonthCodes[std::size_t(m)].code == code)
            return m + 1;
    return 0;
}

int MonthNumberOfFile(std::string_view fileName)
{
    if (!IsMonthlyName(fileName) && !IsSpendDownName(fileName))
        return 0;
    // The last dot counts: "fenwix.jan.bak" yields "bak" and so 0, which keeps a backup from
    // passing as January's file.
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? 0 : MonthNumberOfCode(fileName.substr(dot + 1));
}

FileStamp ReadFileStamp(const std::string& path, int month)
{
    // The stamp is the fifth line; a budget's first lines are short, so a few hundred bytes hold it.
    constexpr std::size_t kHeaderBytes = 512;
    FileStamp stamp;
    const FileBytes file = ReadRegularFile(path, kHeaderBytes);
    if (file.status == FileBytes::Status::Missing)
        return stamp;
    if (file.status != FileBytes::Status::Read) {
        stamp.state = FileStamp::State::Unreadable;
        return stamp;
    }
    // Lines as the loader reads them: CR LF, a bare LF or a bare CR ends one.
    std::string_view rest = file.bytes;
    std::string_view lines[5];
    int count = 0;
    while (count < 5 && !rest.empty()) {
        // A last line without a line end gives npos, which min turns into the rest of the text.
        const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        lines[count++] = rest.substr(0, end);
        std::size_t next = end;
        // CR LF is skipped as one line end; taken as two, it would add an empty line and shift the
        // heading and date out of place.
        if (next < rest.size())
            next += rest.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        rest.remove_prefix(next);
    }
    stamp.state = FileStamp::State::NoDate;
    if (count < 5 || month < 1 || month > 12 || TrimBlanks(lines[3]).substr(0, 1) != "h")
        return stamp;
    // Tested before the date, because a copy can carry a perfectly readable date that isn't its
    // own.
    if (!NamesItsMonth(month, lines[1])) {
        stamp.state = FileStamp::State::Copy;
        return stamp;
    }
    // An unreadable date leaves the state at NoDate, set above.
    if (const std::optional<CalendarDate> date = ReadHeaderDate(lines[4])) {
        stamp.state = FileStamp::State::Dated;
        stamp.year = YearOfMonth(month, *date);
    }
    return stamp;
}

}  // namespace klunk
