#include "reports/amount_format.h"

#include "ledger/ledger.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace klunk {

namespace {

// A plain decimal number split into its sign and its digits on each side of the point.
struct DecimalText {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

std::string_view TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Optional sign, digits, at most one point, at least one digit; nothing else (no blanks inside, no exponent).
std::optional<DecimalText> ParseDecimal(std::string_view text)
{
    DecimalText number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        number.negative = text[i] == '-';
        ++i;
    }
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !seenPoint)
            seenPoint = true;
        else if (IsDigit(c))
            (seenPoint ? number.fraction : number.whole) += c;
        else
            return std::nullopt;
    }
    if (number.whole.empty() && number.fraction.empty())
        return std::nullopt;
    return number;
}

std::string GroupThousands(std::string_view digits)
{
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

// The pattern on a number that is already whole cents.
std::string FormatWholeCents(long long cents)
{
    const bool negative = cents < 0;
    // Built from the magnitude as unsigned, so even the most negative value has one.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    const std::string_view view = digits;
    std::string text = negative ? "-" : "";
    text += GroupThousands(view.substr(0, view.size() - 2));
    text += '.';
    text += view.substr(view.size() - 2);
    return text;
}

// Rounds to cents on the digits themselves, halves away from zero, then applies the pattern.
std::string FormatDecimal(const DecimalText& number)
{
    std::string digits = (number.whole.empty() ? "0" : number.whole) + (number.fraction + "00").substr(0, 2);
    if (number.fraction.size() > 2 && number.fraction[2] >= '5') {
        auto i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const auto firstNonZero = digits.find_first_not_of('0');
    const bool isZero = firstNonZero == std::string::npos;
    // Keep one digit before the point and the two cents.
    const auto keepFrom = std::min(isZero ? digits.size() : firstNonZero, digits.size() - 3);
    digits.erase(0, keepFrom);
    const std::string_view view = digits;
    std::string text = (number.negative && !isZero) ? "-" : "";
    text += GroupThousands(view.substr(0, view.size() - 2));
    text += '.';
    text += view.substr(view.size() - 2);
    return text;
}

}  // namespace

std::string FormatAmount(double value)
{
    // Fixed notation, shortest text that reads back as the same double: the digits a person would write.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const std::string text(buffer, result.ptr);
    if (const auto number = ParseDecimal(text))
        return FormatDecimal(*number);
    return text;
}

std::string FormatCents(long long cents)
{
    return FormatWholeCents(cents);
}

std::string FormatAmount(std::string_view amountText)
{
    const auto trimmed = TrimBlanks(amountText);
    if (trimmed.empty())
        return {};
    // A row shows exactly what the totals count for it.
    if (ParseDecimal(trimmed))
        return FormatWholeCents(AmountCents(trimmed));
    return std::string(amountText.substr(0, amountText.find_last_not_of(' ') + 1));
}

}  // namespace klunk
