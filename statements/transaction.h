#pragma once
// One line of a bank statement, as every reader hands it on: plain values, already checked.

#include "budgetfiles/file_year.h"

#include <string>
#include <vector>

namespace klunk {

struct Transaction {
    CalendarDate date;
    long long cents = 0;  // negative: money going out (a debit)
    std::string payee;    // UTF-8, no control characters
    std::string id;       // the bank's own id (OFX FITID); empty where the format has none
    bool operator==(const Transaction&) const = default;
};

// What a reader made of a statement: its transactions, or a message saying why there are none.
struct StatementRead {
    std::vector<Transaction> transactions;
    std::string error;                  // user-facing; set when nothing could be read
    std::vector<std::string> warnings;  // user-facing notes that did not stop the reading
};

// Caps that keep any statement, and whatever a reader child hands back, within reason.
inline constexpr long long kStatementBytesLimit = 16LL * 1024 * 1024;
inline constexpr std::size_t kPayeeBytesLimit = 200;
inline constexpr std::size_t kIdBytesLimit = 255;
inline constexpr std::size_t kTransactionsLimit = 200'000;

}  // namespace klunk
