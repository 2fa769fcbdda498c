/*
 * Turns the dates and amounts of bank statements from text into calendar dates and cents.
 * DecideDateOrder and DecideDecimalMark look at a whole set of texts to settle how they are
 * written; ReadBankDate and ReadBankAmount then take such an order or mark to read a single text.
 * The readers answer unreadable text with an empty optional. Much of the work is done on string
 * views that are shortened in place, so the characters behind them are neither copied nor changed.
 */
#include "statements/bank_formats.h"

#include "budgetfiles/budget_format.h"
#include "ledger/ledger.h"

#include <array>
#include <cstdlib>

namespace klunk {

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A run of 1 to `maxDigits` digits as a number; -1 otherwise.
int SmallNumber(std::string_view text, std::size_t maxDigits)
{
    // An empty part, such as the middle of "2024--05", gives -1 here. The length cap also keeps
    // value from overflowing, as the callers allow at most 4 digits.
    if (text.empty() || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool LeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be known to lie in 1 to 12, because it indexes the table.
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Splits "a<sep>b<sep>c" into exactly three parts.
bool ThreeParts(std::string_view text, char sep, std::array<std::string_view, 3>& parts)
{
    for (int i = 0; i < 2; ++i) {
        const auto at = text.find(sep);
        if (at == std::string_view::npos)
            return false;
        parts[i] = text.substr(0, at);
        text.remove_prefix(at + 1);
    }
    parts[2] = text;
    return text.find(sep) == std::string_view::npos;
}

int FullYear(std::string_view text)
{
    if (text.size() == 4)
        return SmallNumber(text, 4);
    const int two = text.size() == 2 ? SmallNumber(text, 2) : -1;
    if (two < 0)
        return -1;
    // Two-digit years turn over at 70: 69 becomes 2069 and 70 becomes 1970.
    return two < 70 ? 2000 + two : 1900 + two;
}

std::optional<CalendarDate> MakeDate(int year, int month, int day)
{
    // The -1 of an unreadable part fails these ranges, so callers pass it on unchecked. The month
    // is tested before DaysInMonth uses it.
    if (year < 1900 || year > 2200 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return CalendarDate{year, month, day};
}

bool StripPrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool StripSuffix(std::string_view& text, std::string_view suffix)
{
    if (!text.ends_with(suffix))
        return false;
    text.remove_suffix(suffix.size());
    return true;
}

// Currency signs and codes banks put around an amount.
constexpr std::array<std::string_view, 8> kCurrencies = {"\xE2\x82\xAC", "EUR", "USD",      "GBP",
                                                         "CHF",          "$",   "\xC2\xA3", "Fr."};

void StripCurrency(std::string_view& text)
{
    for (bool again = true; again;) {
        again = false;
        text = TrimSpaces(text);
        // After one hit the other codes wait for the next pass, which trims first: "USD $5" loses
        // USD, then the space and the $. A further pass follows only when the text got shorter, so
        // the loop ends.
        for (std::string_view c : kCurrencies)
            again = again || StripPrefix(text, c) || StripSuffix(text, c);
    }
}

// The integer digits of "1.234.567" with `group` between threes, or "1234567"; false when the grouping is wrong.
bool UngroupedDigits(std::string_view text, char group, std::string& digits)
{
    digits.clear();
    std::size_t run = 0;
    bool grouped = false;
    for (char c : text) {
        if (IsDigit(c)) {
            digits += c;
            ++run;
        } else if (c == group || c == ' ' || c == '\'') {
            // A separator closes a group: the first may hold one to three digits, later ones
            // exactly three. "1.234.567" passes, while "12.34" is refused after the loop because
            // its last group has two digits.
            if (run == 0 || (grouped && run != 3) || (!grouped && run > 3))
                return false;
            grouped = true;
            run = 0;
        } else {
            return false;
        }
    }
    return !digits.empty() && (!grouped || run == 3);
}
}  // namespace

std::string_view TrimSpaces(std::string_view text)
{
    // The carriage return is included for text cut from lines that end in CR LF; a line feed is
    // not trimmed.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<CalendarDate> ReadBankDate(std::string_view text, DateOrder order)
{
    text = TrimSpaces(text);
    std::array<std::string_view, 3> p;
    switch (order) {
    case DateOrder::Iso:
        if (!ThreeParts(text, '-', p) || p[0].size() != 4)
            return std::nullopt;
        return MakeDate(SmallNumber(p[0], 4), SmallNumber(p[1], 2), SmallNumber(p[2], 2));
    case DateOrder::DayDot:
        if (!ThreeParts(text, '.', p))
            return std::nullopt;
        return MakeDate(FullYear(p[2]), SmallNumber(p[1], 2), SmallNumber(p[0], 2));
    case DateOrder::DaySlash:
        if (!ThreeParts(text, '/', p))
            return std::nullopt;
        return MakeDate(FullYear(p[2]), SmallNumber(p[1], 2), SmallNumber(p[0], 2));
    case DateOrder::MonthSlash:
        if (!ThreeParts(text, '/', p))
            return std::nullopt;
        return MakeDate(FullYear(p[2]), SmallNumber(p[0], 2), SmallNumber(p[1], 2));
    }
    return std::nullopt;
}

std::optional<DateOrder> DecideDateOrder(std::span<const std::string> texts, bool& ambiguous)
{
    ambiguous = false;
    if (texts.empty())
        return std::nullopt;
    // One unreadable text rules an order out for the whole set. "25/12/2024" leaves only day first
    // and "12/25/2024" only month first, so a set holding both gets no order.
    auto readsAll = [&](DateOrder order) {
        for (const std::string& t : texts)
            if (!ReadBankDate(t, order))
                return false;
        return true;
    };
    if (readsAll(DateOrder::Iso))
        return DateOrder::Iso;
    if (readsAll(DateOrder::DayDot))
        return DateOrder::DayDot;
    const bool day = readsAll(DateOrder::DaySlash);
    const bool month = readsAll(DateOrder::MonthSlash);
    // When no text has a number above 12 in either place, as in "03/04/2024", both orders read.
    // Day first is then a guess, and the flag tells the caller so.
    if (day && month) {
        ambiguous = true;
        return DateOrder::DaySlash;
    }
    if (day)
        return DateOrder::DaySlash;
    if (month)
        return DateOrder::MonthSlash;
    return std::nullopt;
}

// Each text casts at most one vote for its decimal mark, and the majority decides. A tie,
// including no votes at all, gives the point.
char DecideDecimalMark(std::span<const std::string> texts)
{
    int comma = 0;
    int point = 0;
    for (const std::string& t : texts) {
        const auto lastComma = t.rfind(',');
        const auto lastPoint = t.rfind('.');
        // Where both marks occur, the later one is the decimal mark: "1.234,50" votes for the
        // comma.
        if (lastComma != std::string::npos && lastPoint != std::string::npos) {
            (lastComma > lastPoint ? comma : point)++;
            continue;
        }
        const auto mark = lastComma != std::string::npos ? lastComma : lastPoint;
        if (mark == std::string::npos)
            continue;
        std::size_t digits = 0;
        while (mark + 1 + digits < t.size() && IsDigit(t[mark + 1 + digits]))
            ++digits;
        const bool once = t.find(t[mark]) == mark;
        // "12,5" and "12,50" show the mark plainly; "1,234" could be either.
        if (digits != 3 || !once)
            ((digits != 3) == (t[mark] == ',') ? comma : point)++;
    }
    return comma > point ? ',' : '.';
}

// Peels the text from the outside in, then rebuilds it with a point and no grouping: with a
// decimal comma, "(1.234,50 EUR)" reaches AmountCents as "-1234.50". beyondLimit may be null; when
// given, it tells an amount that is too large from an unreadable one, since both return empty.
std::optional<long long> ReadBankAmount(std::string_view text, char decimalMark, bool* beyondLimit)
{
    if (beyondLimit)
        *beyondLimit = false;
    StripCurrency(text);
    bool negative = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = text.substr(1, text.size() - 2);
        StripCurrency(text);
    }
    // One sign is taken, in front or behind, as in "12.50-". Brackets already mean negative and no
    // sign is looked for inside them, so "(-5)" fails as a number.
    if (!negative && (StripPrefix(text, "-") || StripSuffix(text, "-")))
        negative = true;
    else if (!negative)
        StripPrefix(text, "+") || StripSuffix(text, "+");
    // Taking the sign off can bare another currency code or a space, as in "-EUR 5".
    StripCurrency(text);
    const char group = decimalMark == ',' ? '.' : ',';
    const auto mark = text.rfind(decimalMark);
    const std::string_view whole = mark == std::string_view::npos ? text : text.substr(0, mark);
    const std::string_view fraction = mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
    std::string digits;
    if (!UngroupedDigits(whole, group, digits))
        return std::nullopt;
    // A mark needs digits on both sides: "12." stops here, and ".50" has already failed for want
    // of a whole part.
    if (mark != std::string_view::npos && fraction.empty())
        return std::nullopt;
    for (char c : fraction)
        if (!IsDigit(c))
            return std::nullopt;
    // Leading zeros do not count towards the 13-digit limit, so "0005" has one significant digit.
    const auto firstNonZero = digits.find_first_not_of('0');
    const std::size_t significant = firstNonZero == std::string::npos ? 0 : digits.size() - firstNonZero;
    std::string plain = negative ? "-" : "";
    plain += significant > 13 ? digits.substr(digits.size() - 14) : digits;  // beyond the limit either way
    if (!fraction.empty())
        plain += "." + std::string(fraction.substr(0, 6));
    if (significant > 13 || AmountBeyondLimit(plain)) {
        if (beyondLimit)
            *beyondLimit = true;
        return std::nullopt;
    }
    return AmountCents(plain);
}

std::string CentsText(long long cents)
{
    const long long whole = std::llabs(cents);
    // The sign is written from cents itself because the whole part can be 0: -5 gives "-0.05".
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(whole / 100) + ".";
    const long long rest = whole % 100;
    text += (rest < 10 ? "0" : "") + std::to_string(rest);
    return text;
}

}  // namespace klunk
