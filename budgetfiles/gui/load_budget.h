#pragma once
// budgetfiles/gui/: the budget files' windows.

namespace klunk {

// Fills the ledger from HomePath + CurrentFile, creating a missing monthly file or spend-down
// sheet first; tells the user about a damaged file; ends the program when it cannot go on.
void LoadBudget();

}  // namespace klunk
