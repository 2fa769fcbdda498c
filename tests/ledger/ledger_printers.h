#pragma once
// Readable test failures: GoogleTest prints rows as their three fields instead of raw bytes.

#include "ledger/ledger.h"

#include <ostream>

namespace klunk {

inline void PrintTo(const BudgetItem& row, std::ostream* out)
{
    *out << '[' << row.Kind << '|' << row.ItemName << '|' << row.Amount << ']';
}

}  // namespace klunk
