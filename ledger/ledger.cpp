#include "ledger/ledger.h"

#include <algorithm>
#include <cmath>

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
Cents SpanCents(const Ledger& ledger, RowSpan rows)
{
    Cents cents = 0;
    for (int r = rows.first; r < rows.end; ++r)
        cents += AmountCents(ledger.Items[r].Amount);
    return cents;
}
}  // namespace

Cents IncomeCents(const Ledger& ledger)
{
    return SpanCents(ledger, IncomeRows(ledger));
}

Cents ExpenseCents(const Ledger& ledger)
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
    ledger.Balance = CentsValue(TotalCents(ledger.IncomeTotal) - TotalCents(ledger.ExpenseTotal));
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
