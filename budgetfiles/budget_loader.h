#pragma once
// Loading the chosen budget file at start-up, creating it first when it does not exist yet: a month's
// budget from the default budget, a spend-down sheet from that month's budget. Loading never rewrites a
// file that exists.

#include "budgetfiles/budget_format.h"
#include "ledger/ledger.h"

#include <string>
#include <string_view>

namespace klunk {

enum class LoadOutcome {
    Loaded,              // the ledger holds the file; `message` tells what was wrong with it, if anything
    MonthBudgetMissing,  // a spend-down sheet was asked for a month without a budget; the caller ends
    DefaultMissing,      // "fenwix.dat" is not there to make the new file from; the caller shows it and ends
    Unreadable,          // the file could not be read, or its copy could not be written
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Loaded;
    bool spendDown = false;    // the file name starts with "spnd": the caller sets SpendDownMode
    bool created = false;      // the file was made by copying before it was loaded
    std::string message;       // user-facing; empty when a file loaded without fault
    bool amountsOnly = false;  // the message names only amounts, each counted as it says (LoadReport)
};

// The message box text of a spend-down sheet whose month has no budget (the lines joined by a carriage return).
inline constexpr std::string_view kMonthBudgetMissingText =
    "Budget for that month does not exist.\rFirst create a budget, then a spendown file!";

// Clears the ledger and fills it from homePath + currentFile. `homePath` is the home folder with its trailing
// separator, or empty for the current folder. Whatever the outcome, the ledger is cleared or loaded; the
// totals are left to the caller.
LoadResult LoadBudgetFiles(const std::string& homePath, const std::string& currentFile, Ledger& ledger);

// Clears the ledger and fills it from the budget file at `path` as it stands: Loaded (with a message when the file
// is damaged) or Unreadable. Never creates or changes a file; `spendDown` and `created` stay false.
LoadResult LoadBudgetFile(const std::string& path, Ledger& ledger);

}  // namespace klunk
