#pragma once
// The text format of a budget file, over bytes rather than file names so tests and fuzzers feed it directly.
// A file is ledger rows from row 0, three lines each (kind, name, amount), every line ended by CR LF.
// Reading accepts a bare LF or CR as a line end too, so a file edited elsewhere still loads.
// budgetfiles/: the budget-file rules, plain C++.

#include "ledger/ledger.h"

#include <string>
#include <string_view>

namespace klunk {

// What FillLedger found wrong with the bytes. `message` is user-facing English, empty for a sound file.
struct LoadReport {
    std::string message;
    int rowsRead = 0;      // rows taken from the file, before any header row made up for a short file
    int firstBadLine = 0;  // 1-based line where the first row of foreign kind or with control characters starts
    // The message names only amounts (no plain amount, or beyond the limit), each counted as it says; every row of
    // the file loaded as it stands.
    bool amountsOnly = false;
    bool ok() const { return message.empty(); }
};

// Larger than any budget the program writes (a full one is under 6 KB): reading stops here.
inline constexpr std::size_t kMaxBudgetFileSize = 64 * 1024;

// A field: the text of one line with its leading and trailing blanks dropped.
std::string_view TrimBlanks(std::string_view text);

// Writes rows from 0, stopping before the first row after row 0 whose name is the end marker; without a
// marker it stops after row 100. Every field is written exactly as held, trailing blanks included.
std::string WriteBudget(const Ledger& ledger);

// The first row WriteBudget would write whose kind, name or amount holds a line end (CR or LF), or -1. Such
// a field would be read back as two lines and put every later row out of step, so it is never written.
int FirstRowBreakingLines(const Ledger& ledger);

// Clears the ledger and loads the rows the bytes hold: the kind's first character (blank when empty), the
// name cut or filled to 25, the amount through AlignAmount. Always leaves an end row between rows 2 and
// 100: a file short of the two header rows gets blank "h" rows for the missing ones, an incomplete last
// row is left out, and rows after the 100th have no room and are left out. Rows whose kind is not "h", "i"
// or "e", or whose fields hold control characters, load as they are. The report says what was wrong.
// `cutShort` says the bytes are only the start of a larger file: the text after the last line end is dropped
// and the file gets the treatment of one with too many rows.
LoadReport FillLedger(std::string_view bytes, Ledger& ledger, bool cutShort = false);

// The copy that makes a missing budget file: every field trimmed and written as one line with CR LF.
std::string CopyUnpadded(std::string_view bytes);

}  // namespace klunk
