#include "budgetfiles/file_year.h"

#include "budgetfiles/budget_format.h"
#include "budgetfiles/budget_names.h"

namespace klunk {

namespace {
bool IsDigits(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

int Number(std::string_view digits)
{
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

int DaysIn(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}
}  // namespace

std::optional<CalendarDate> ReadHeaderDate(std::string_view text)
{
    text = TrimBlanks(text);
    if (text.size() != 10 || text[2] != '-' || text[5] != '-')
        return std::nullopt;
    const std::string_view mm = text.substr(0, 2), dd = text.substr(3, 2), yyyy = text.substr(6, 4);
    if (!IsDigits(mm) || !IsDigits(dd) || !IsDigits(yyyy))
        return std::nullopt;
    const CalendarDate date{Number(yyyy), Number(mm), Number(dd)};
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysIn(date.year, date.month))
        return std::nullopt;
    return date;
}

int YearOfMonth(int month, const CalendarDate& stamp)
{
    const int ahead = month - stamp.month;
    if (ahead > 6)
        return stamp.year - 1;
    if (ahead < -6)
        return stamp.year + 1;
    return stamp.year;
}

std::optional<int> LedgerYear(int month, const Ledger& ledger)
{
    if (month < 1 || month > 12 || ledger.Items[1].kind() != 'h')
        return std::nullopt;
    const std::optional<CalendarDate> stamp = ReadHeaderDate(ledger.Items[1].ItemName);
    if (!stamp)
        return std::nullopt;
    return YearOfMonth(month, *stamp);
}

int MonthNumberOfCode(std::string_view code)
{
    for (int m = 0; m < 12; ++m)
        if (kMonthCodes[std::size_t(m)].code == code)
            return m + 1;
    return 0;
}

}  // namespace klunk
