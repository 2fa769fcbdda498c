#include "ledger/money.h"

#include <algorithm>
#include <cmath>

namespace klunk {

namespace {

// The number at the start of an amount text, as its digits, and whether the text held nothing else.
struct AmountDigits {
    bool negative = false;
    std::string whole;
    std::string fraction;
    bool plain = true;
    bool any() const { return !whole.empty() || !fraction.empty(); }
};

AmountDigits ScanAmount(std::string_view text)
{
    AmountDigits number;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    bool point = false;
    std::size_t blankAt = std::string_view::npos;  // a blank inside the number makes it no plain amount
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            blankAt = std::min(blankAt, i);
            continue;
        }
        if (blankAt != std::string_view::npos)
            number.plain = false;
        if (c >= '0' && c <= '9')
            (point ? number.fraction : number.whole) += c;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    // Something after the number, or a sign or a point without a digit.
    if (i < text.size() || (!number.any() && (point || text.find_first_not_of(' ') != std::string_view::npos)))
        number.plain = false;
    return number;
}

// Whole cents from decimal digits, half a cent up towards plus infinity, not yet held to the limit. Magnitudes of
// more than 15 whole digits give one cent more than the limit: they are beyond it anyway, and must not overflow.
Cents RoundCents(const AmountDigits& number)
{
    const auto firstDigit = number.whole.find_first_not_of('0');
    const std::string_view whole =
        firstDigit == std::string::npos ? std::string_view() : std::string_view(number.whole).substr(firstDigit);
    // 17 digits of cents already pass the limit.
    if (whole.size() > 15)
        return number.negative ? -(kAmountCentsLimit + 1) : kAmountCentsLimit + 1;
    Cents cents = 0;
    for (char c : whole)
        cents = cents * 10 + (c - '0');
    const std::string fraction = number.fraction + "00";
    cents = cents * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');

    // What is left beyond the cents, against half a cent.
    int versusHalf = -1;
    if (number.fraction.size() > 2) {
        const char third = number.fraction[2];
        const bool moreAfter = number.fraction.find_first_not_of('0', 3) != std::string::npos;
        versusHalf = third > '5' || (third == '5' && moreAfter) ? 1 : third == '5' ? 0 : -1;
    }
    // floor(x * 100 + 0.5): an exact half goes up, so for a negative amount it goes towards zero.
    if (!number.negative) {
        if (versusHalf >= 0)
            ++cents;
    } else if (versusHalf > 0) {
        ++cents;
    }
    cents = std::min(cents, kAmountCentsLimit + 1);
    return number.negative ? -cents : cents;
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

}  // namespace

AmountReading ReadAmount(std::string_view text)
{
    const AmountDigits number = ScanAmount(text);
    AmountReading reading;
    reading.plain = number.plain;
    if (!number.any())
        return reading;
    const Cents cents = RoundCents(number);
    reading.beyondLimit = cents > kAmountCentsLimit || cents < -kAmountCentsLimit;
    reading.cents = std::clamp(cents, -kAmountCentsLimit, kAmountCentsLimit);
    return reading;
}

Cents AmountCents(std::string_view text)
{
    return ReadAmount(text).cents;
}

bool AmountBeyondLimit(std::string_view text)
{
    return ReadAmount(text).beyondLimit;
}

std::string FormatCents(Cents cents)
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

std::string FormatAmount(std::string_view amountText)
{
    if (amountText.find_first_not_of(' ') == std::string_view::npos)
        return {};
    return FormatCents(AmountCents(amountText));
}

Cents TotalCents(double total)
{
    // The totals hold whole cents already; rounding only undoes the double's last-bit noise.
    return std::llround(total * 100);
}

}  // namespace klunk
