#include "ledger/ledger.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace klunk {

std::string FixWidth(std::string_view text, int width)
{
    const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
    std::string out(text.substr(0, w));
    out.resize(w, ' ');
    return out;
}

const std::string& VoidName()
{
    static const std::string name = FixWidth(kVoid, kNameWidth);
    return name;
}

std::string AlignAmount(std::string_view text)
{
    // Longer amounts leave no room to align: they are kept whole, and only the 25-wide field cuts them.
    if (text.size() >= static_cast<std::size_t>(kAlignWidth))
        return std::string(text);
    return std::string(kAlignWidth - text.size(), ' ') + std::string(text);
}

namespace {

// The number at the start of an amount text, as its digits: blanks are skipped wherever they stand, so "1 2.5"
// reads 12.5; an optional sign, digits, at most one point; reading stops at anything else.
struct AmountDigits {
    bool negative = false;
    std::string whole;
    std::string fraction;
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
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        if (c >= '0' && c <= '9')
            (point ? number.fraction : number.whole) += c;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    return number;
}

// Whole cents from decimal digits, half a cent up towards plus infinity, not yet held to the limit. Magnitudes of
// more than 15 whole digits give one cent more than the limit: they are beyond it anyway, and must not overflow.
long long RoundCents(const AmountDigits& number)
{
    const auto firstDigit = number.whole.find_first_not_of('0');
    const std::string_view whole =
        firstDigit == std::string::npos ? std::string_view() : std::string_view(number.whole).substr(firstDigit);
    // 17 digits of cents already pass the limit.
    if (whole.size() > 15)
        return number.negative ? -(kAmountCentsLimit + 1) : kAmountCentsLimit + 1;
    long long cents = 0;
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

}  // namespace

double AmountValue(std::string_view text)
{
    const AmountDigits number = ScanAmount(text);
    if (!number.any())
        return 0.0;
    // Converted with from_chars, which ignores the locale's decimal point.
    const std::string digits = (number.whole.empty() ? "0" : number.whole) + "." + number.fraction + "0";
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        const bool nonZeroBeforePoint = number.whole.find_first_not_of('0') != std::string::npos;
        value = nonZeroBeforePoint ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return number.negative ? -value : value;
}

long long AmountCents(std::string_view text)
{
    const AmountDigits number = ScanAmount(text);
    if (!number.any())
        return 0;
    return std::clamp(RoundCents(number), -kAmountCentsLimit, kAmountCentsLimit);
}

bool AmountBeyondLimit(std::string_view text)
{
    const AmountDigits number = ScanAmount(text);
    if (!number.any())
        return false;
    const long long cents = RoundCents(number);
    return cents > kAmountCentsLimit || cents < -kAmountCentsLimit;
}

void ClearItems(Ledger& ledger)
{
    // An amount of 8 blanks filled to the field's 25 is 25 blanks; assigning in place keeps each row's storage.
    for (auto& row : ledger.Items) {
        row.Kind.assign(1, ' ');
        row.ItemName.assign(kNameWidth, ' ');
        row.Amount.assign(kAmountWidth, ' ');
    }
}

namespace {
bool IsOneOf(char kind, std::string_view kinds)
{
    return kinds.find(kind) != std::string_view::npos;
}
}  // namespace

// Both scans start at row 2, past the headers. A ledger may lack their stop rows (a cleared ledger, a new
// budget before its expense list), so each scan also ends after row 100 and never reads past the table.
RowSpan IncomeRows(const Ledger& ledger)
{
    int end = 2;
    while (end <= kLastRow && !IsOneOf(ledger.Items[end].kind(), "enf"))
        ++end;
    return {2, end};
}

RowSpan ExpenseRows(const Ledger& ledger)
{
    const int first = FindKind(ledger, "ef");
    if (first < 0)
        return {};
    int end = first;
    while (end <= kLastRow && ledger.Items[end].kind() != 'f')
        ++end;
    return {first, end};
}

namespace {
long long SpanCents(const Ledger& ledger, RowSpan rows)
{
    long long cents = 0;
    for (int r = rows.first; r < rows.end; ++r)
        cents += AmountCents(ledger.Items[r].Amount);
    return cents;
}
}  // namespace

long long IncomeCents(const Ledger& ledger)
{
    return SpanCents(ledger, IncomeRows(ledger));
}

long long ExpenseCents(const Ledger& ledger)
{
    return SpanCents(ledger, ExpenseRows(ledger));
}

void SumIncome(Ledger& ledger)
{
    ledger.IncomeTotal = CentsValue(IncomeCents(ledger));
    ComputeBalance(ledger);
}

void SumExpenses(Ledger& ledger)
{
    ledger.ExpenseTotal = CentsValue(ExpenseCents(ledger));
    ComputeBalance(ledger);
}

void ComputeBalance(Ledger& ledger)
{
    // Both totals are whole cents already: the difference is taken in cents, so nothing needs rounding again.
    ledger.Balance = CentsValue(std::llround(ledger.IncomeTotal * 100) - std::llround(ledger.ExpenseTotal * 100));
}

void RecomputeTotals(Ledger& ledger)
{
    SumIncome(ledger);
    SumExpenses(ledger);
    ComputeBalance(ledger);
}

void SetItemRow(BudgetItem& row, char kind, std::string_view name, std::string_view amount)
{
    row.setKind(std::string(1, kind));
    row.setName(name);
    row.setAmount(AlignAmount(amount));
}

void SetVoidRow(BudgetItem& row, char kind)
{
    row.setKind(std::string(1, kind));
    row.setName(kVoid);
    row.setAmount(kVoid);
}

int FindKind(const Ledger& ledger, std::string_view kinds, int from)
{
    for (int r = from < 0 ? 0 : from; r <= kLastRow; ++r) {
        if (IsOneOf(ledger.Items[r].kind(), kinds))
            return r;
    }
    return -1;
}

}  // namespace klunk
