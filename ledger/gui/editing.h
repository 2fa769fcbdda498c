#pragma once
// The ledger operations of the picture buttons: New Data, the expense list, one more expense,
// change and remove. Each asks through the entry box and ends by recomputing the totals.

#include <QString>

namespace klunk {

void NewDataClick();  // Picture10: asks before erasing
void NewBudget();
void EnterExpenses();
void AddExpense(const QString& what);
void ChangeItem();
void RemoveItem();

// Today's date as the header rows hold it, "mm-dd-yyyy".
std::string TodayText();

}  // namespace klunk
