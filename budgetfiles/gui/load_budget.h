#pragma once
// budgetfiles/gui/: the budget files' windows.

namespace klunk {

// Fills the ledger from HomePath + CurrentFile, creating a missing monthly file or spend-down
// sheet first; tells the user about a damaged file; ends the program when it cannot go on.
// False when the file could not be read or made: the message was shown and the ledger is empty.
bool LoadBudget();

}  // namespace klunk
