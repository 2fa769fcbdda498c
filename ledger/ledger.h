#pragma once
// The one in-memory budget: a fixed table of 101 rows and its three totals.
// Plain C++, no Qt: every rule here is tested without a window.
// ledger/: the ledger rules, plain C++.

#include "ledger/money.h"

#include <array>
#include <string>
#include <string_view>

namespace klunk {

inline constexpr int kLedgerRows = 101;  // rows 0 to 100
inline constexpr int kLastRow = 100;
inline constexpr int kNameWidth = 25;
inline constexpr int kAmountWidth = 25;
inline constexpr int kAlignWidth = 8;  // amounts are right-aligned in their first 8 characters
inline constexpr std::string_view kVoid = "VoidXX";

// Cuts a text to `width` or fills it with blanks on the right.
std::string FixWidth(std::string_view text, int width);

// One ledger row; every field is fixed-width text (bytes, Latin-1).
struct BudgetItem {
    std::string Kind = " ";                               // 1 character: h i e n f or blank
    std::string ItemName = std::string(kNameWidth, ' ');  // 25 characters
    std::string Amount = std::string(kAmountWidth, ' ');  // 25 characters

    void setKind(std::string_view k) { Kind = FixWidth(k, 1); }
    void setName(std::string_view n) { ItemName = FixWidth(n, kNameWidth); }
    void setAmount(std::string_view a) { Amount = FixWidth(a, kAmountWidth); }
    char kind() const { return Kind.empty() ? ' ' : Kind[0]; }
    bool operator==(const BudgetItem&) const = default;
};

// The totals are whole cents, added as integers; they are held as doubles (cents / 100) for the readers that
// show or compare them, which is exact for any household sum.
struct Ledger {
    std::array<BudgetItem, kLedgerRows> Items{};
    double IncomeTotal = 0;
    double ExpenseTotal = 0;
    double Balance = 0;
};

// "VoidXX" filled to 25: the name that ends the listing, the report and saving.
const std::string& VoidName();

// Right-aligns an amount in 8 characters (blanks in front); longer texts stay as they are.
std::string AlignAmount(std::string_view text);

void ClearItems(Ledger& ledger);
void SumIncome(Ledger& ledger);
void SumExpenses(Ledger& ledger);
void ComputeBalance(Ledger& ledger);
// The order every changing operation ends with.
void RecomputeTotals(Ledger& ledger);

// Row helpers shared by the editing operations, the files and the reports.
// SetItemRow stores the name cut to 25 and AlignAmount(amount).
void SetItemRow(BudgetItem& row, char kind, std::string_view name, std::string_view amount);
void SetVoidRow(BudgetItem& row, char kind);  // the "n" or end row: VoidXX / VoidXX
// First row from `from` to 100 whose kind is one of `kinds`, or -1.
int FindKind(const Ledger& ledger, std::string_view kinds, int from = 2);

// The rows the totals count, as [first, end): the income from row 2 up to the first "e", "n" or "f" row; the
// expenses from the first "e" or "f" row up to the end row, every row between counting whatever its kind. A ledger
// without its stop rows ends after row 100. No rows: first == end.
struct RowSpan {
    int first = 0;
    int end = 0;
};
RowSpan IncomeRows(const Ledger& ledger);
RowSpan ExpenseRows(const Ledger& ledger);
// Those rows' amounts added as whole cents, as the totals count them.
Cents IncomeCents(const Ledger& ledger);
Cents ExpenseCents(const Ledger& ledger);

}  // namespace klunk
