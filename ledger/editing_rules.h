#pragma once
// The row work of New Data, the expense list, one more expense, change and remove, without prompting:
// the window code asks the user and hands the typed texts to these. None of them recomputes the totals;
// the caller ends each operation with RecomputeTotals, as every changing operation does.

#include "ledger/ledger.h"

#include <string>
#include <string_view>
#include <vector>

namespace klunk {

// Rows 0 and 1: "Budget for " + month name, and the date as "mm-dd-yyyy", both with the unaligned amount "0".
void StampHeaders(Ledger& ledger, std::string_view monthName, std::string_view date10);

// New Data: clears every row, then writes the two header rows. The income list is entered from row 2.
void StartNewBudget(Ledger& ledger, std::string_view monthName, std::string_view date10);

// Whether an item may be written at `row` while a list is entered: the closing "n" or end row must still
// fit after it, within row 100. When it does not, the caller closes the list at `row` instead.
bool CanHoldItemAt(int row);

// Where the expense list begins: the first row from 2 whose kind is "n", "e" or "f"; -1 in a cleared ledger.
int ExpenseListStart(const Ledger& ledger);

// The first end row ("f") from row 2, or -1.
int EndRow(const Ledger& ledger);

// Whether AddExpenseRow has room, so the user is told before typing anything.
bool CanAddExpense(const Ledger& ledger);

// One more expense after the last item. On a new budget whose expense list was never entered (an "n" row
// followed only by blank rows), the expense takes the "n" row's place and the end row follows it; otherwise
// it takes the end row's place and the end row moves down one. Returns false when the budget is full
// (98 items) or has neither row, and then changes nothing.
bool AddExpenseRow(Ledger& ledger, std::string_view name, std::string_view amount);

// Searches rows 2 to 99 for the typed name cut to 25 and blank-filled: exact, same letter case; the first
// match wins. Returns the row, or -1.
int FindItemByName(const Ledger& ledger, std::string_view typed);

// The names of the items of one kind ('i' or 'e') that start with the typed text, letter case aside (ASCII and
// the Windows-1252 letters), without their trailing blanks, in the budget's order: what Tab offers for a name.
std::vector<std::string> ItemNamesStartingWith(const Ledger& ledger, std::string_view typed, char kind);

// The row keeps its kind and name; its amount becomes AlignAmount(amount).
void ChangeItemAmount(Ledger& ledger, int row, std::string_view amount);

// Moves rows row + 1 to 99 up by one and writes an end row into row 99; row 100 stays. Rows outside 2..99
// are left alone.
void RemoveItemRow(Ledger& ledger, int row);

// The whole removal after the name was typed: removes the first row of that name, or, when none holds it,
// writes an end row into row 100 and moves nothing. Returns whether an item was removed.
bool RemoveItemByName(Ledger& ledger, std::string_view typed);

}  // namespace klunk
