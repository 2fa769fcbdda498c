#include "ledger/editing_rules.h"

#include <string>

namespace klunk {

namespace {
constexpr int kLastItemRow = kLastRow - 1;  // the end row must fit at row 100

void SetHeaderRow(BudgetItem& row, std::string_view name)
{
    row.setKind("h");
    row.setName(name);
    row.setAmount("0");
}
}  // namespace

void StampHeaders(Ledger& ledger, std::string_view monthName, std::string_view date10)
{
    SetHeaderRow(ledger.Items[0], "Budget for " + std::string(monthName));
    SetHeaderRow(ledger.Items[1], date10);
}

void StartNewBudget(Ledger& ledger, std::string_view monthName, std::string_view date10)
{
    ClearItems(ledger);
    StampHeaders(ledger, monthName, date10);
}

bool CanHoldItemAt(int row)
{
    return row >= 2 && row <= kLastItemRow;
}

int ExpenseListStart(const Ledger& ledger)
{
    return FindKind(ledger, "nef");
}

int EndRow(const Ledger& ledger)
{
    return FindKind(ledger, "f");
}

namespace {
// Where one more expense goes, and whether it takes the "n" row's place; row -1 when there is no room.
struct ExpenseSlot {
    int row = -1;
    bool replacesNewList = false;
};

ExpenseSlot FindExpenseSlot(const Ledger& ledger)
{
    const int end = EndRow(ledger);
    const int newList = FindKind(ledger, "n");
    // A new budget has its "n" row and blank rows after it; a stray end row further down (a removal that
    // found nothing writes one into row 100) must not push the expense past them.
    bool onlyBlanksAfterN = newList >= 0 && (end < 0 || end > newList);
    for (int r = newList + 1; onlyBlanksAfterN && r <= kLastRow && r != end; ++r)
        onlyBlanksAfterN = ledger.Items[r].kind() == ' ';

    const int row = onlyBlanksAfterN ? newList : end;
    if (row < 2 || row > kLastItemRow)
        return {};
    return {row, onlyBlanksAfterN};
}
}  // namespace

bool CanAddExpense(const Ledger& ledger)
{
    return FindExpenseSlot(ledger).row >= 0;
}

bool AddExpenseRow(Ledger& ledger, std::string_view name, std::string_view amount)
{
    const ExpenseSlot slot = FindExpenseSlot(ledger);
    if (slot.row < 0)
        return false;
    if (slot.replacesNewList)
        SetVoidRow(ledger.Items[slot.row + 1], 'f');
    else
        ledger.Items[slot.row + 1] = ledger.Items[slot.row];
    SetItemRow(ledger.Items[slot.row], 'e', name, amount);
    return true;
}

int FindItemByName(const Ledger& ledger, std::string_view typed)
{
    const std::string key = FixWidth(typed, kNameWidth);
    for (int r = 2; r <= kLastItemRow; ++r) {
        if (ledger.Items[r].ItemName == key)
            return r;
    }
    return -1;
}

namespace {
// Windows-1252 lower case: A-Z, the accented capitals (not the multiplication sign), and Š, Œ, Ž, Ÿ.
char LowerLedgerLetter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return char(u + 0x20);
    if (u == 0x8A || u == 0x8C || u == 0x8E)
        return char(u + 0x10);
    if (u == 0x9F)
        return char(0xFF);
    return c;
}
}  // namespace

std::vector<std::string> ItemNamesStartingWith(const Ledger& ledger, std::string_view typed, char kind)
{
    std::vector<std::string> names;
    for (int r = 2; r <= kLastItemRow && ledger.Items[r].kind() != 'f'; ++r) {
        const BudgetItem& item = ledger.Items[r];
        if (item.kind() != kind || item.ItemName.size() < typed.size())
            continue;
        bool starts = true;
        for (std::size_t i = 0; i < typed.size() && starts; ++i)
            starts = LowerLedgerLetter(item.ItemName[i]) == LowerLedgerLetter(typed[i]);
        if (starts)
            names.push_back(item.ItemName.substr(0, item.ItemName.find_last_not_of(' ') + 1));
    }
    return names;
}

void ChangeItemAmount(Ledger& ledger, int row, std::string_view amount)
{
    if (row >= 0 && row <= kLastRow)
        ledger.Items[row].setAmount(AlignAmount(amount));
}

void RemoveItemRow(Ledger& ledger, int row)
{
    if (row < 2 || row > kLastItemRow)
        return;
    for (int r = row; r < kLastItemRow; ++r)
        ledger.Items[r] = ledger.Items[r + 1];
    SetVoidRow(ledger.Items[kLastItemRow], 'f');
}

bool RemoveItemByName(Ledger& ledger, std::string_view typed)
{
    const int row = FindItemByName(ledger, typed);
    if (row < 0) {
        SetVoidRow(ledger.Items[kLastRow], 'f');
        return false;
    }
    RemoveItemRow(ledger, row);
    return true;
}

}  // namespace klunk
