#include "ledger/ledger.h"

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

double AmountValue(std::string_view text)
{
    // Blanks are skipped wherever they stand, so "1 2.5" reads 12.5; the digits are gathered into a
    // clean text and converted with from_chars, which ignores the locale's decimal point.
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    bool point = false;
    bool anyDigit = false;
    bool nonZeroBeforePoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (!point && c != '0')
                nonZeroBeforePoint = true;
            digits += c;
        } else if (c == '.' && !point) {
            point = true;
            digits += c;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (digits.front() == '.')
        digits.insert(digits.begin(), '0');
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        value = nonZeroBeforePoint ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

double RoundCents(double value)
{
    return std::floor(value * 100.0 + 0.5) / 100.0;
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
void SumIncome(Ledger& ledger)
{
    ledger.IncomeTotal = 0;
    for (int r = 2; r <= kLastRow && !IsOneOf(ledger.Items[r].kind(), "enf"); ++r)
        ledger.IncomeTotal += RoundCents(AmountValue(ledger.Items[r].Amount));
    ComputeBalance(ledger);
}

void SumExpenses(Ledger& ledger)
{
    const int first = FindKind(ledger, "ef");
    ledger.ExpenseTotal = 0;
    if (first >= 0) {
        // Every row up to the end row counts, whatever its kind.
        for (int r = first; r <= kLastRow && ledger.Items[r].kind() != 'f'; ++r)
            ledger.ExpenseTotal += RoundCents(AmountValue(ledger.Items[r].Amount));
    }
    ComputeBalance(ledger);
}

void ComputeBalance(Ledger& ledger)
{
    ledger.Balance = RoundCents(ledger.IncomeTotal - ledger.ExpenseTotal);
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
