#pragma once
// Small ledgers for the report tests, built field by field so that they do not depend on the editing rules.

#include "ledger/ledger.h"

#include <string>

namespace klunk::test {

inline void PutRow(Ledger& ledger, int row, char kind, const std::string& name, const std::string& amount)
{
    ledger.Items[row].setKind(std::string(1, kind));
    ledger.Items[row].setName(name);
    ledger.Items[row].setAmount(amount);
}

// Header rows 0 and 1, no item rows yet.
inline Ledger HeaderOnly()
{
    Ledger ledger;
    PutRow(ledger, 0, 'h', "Budget for March", "0");
    PutRow(ledger, 1, 'h', "03-14-1996", "0");
    return ledger;
}

// `incomes` income rows from row 2, then `expenses` expense rows, then the end row (or an "n" row when asked).
// Every income is 100 and every expense 10. Returns the ledger; the end row's index is 2 + incomes + expenses.
inline Ledger Budget(int incomes, int expenses, char endKind = 'f')
{
    Ledger ledger = HeaderOnly();
    int row = 2;
    for (int i = 0; i < incomes; ++i, ++row)
        PutRow(ledger, row, 'i', "Income " + std::to_string(row), "     100");
    for (int i = 0; i < expenses; ++i, ++row)
        PutRow(ledger, row, 'e', "Expense " + std::to_string(row), "      10");
    PutRow(ledger, row, endKind, "VoidXX", "VoidXX");
    ledger.IncomeTotal = 100.0 * incomes;
    ledger.ExpenseTotal = 10.0 * expenses;
    ledger.Balance = ledger.IncomeTotal - ledger.ExpenseTotal;
    return ledger;
}

}  // namespace klunk::test
