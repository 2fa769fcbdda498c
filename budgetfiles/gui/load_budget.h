#pragma once
// budgetfiles/gui/: the budget files' windows.

#include "budgetfiles/file_year.h"

#include <QString>
#include <string>

namespace klunk {

// Fills the ledger from HomePath + fileName (the bare name) and makes it the opened file, creating a missing monthly
// file or spend-down sheet first; tells the user about a damaged file; ends the program when it cannot go on. False
// when the file could not be read or made: the message was shown and the ledger is empty.
bool LoadBudget(const std::string& fileName);

// Today by the program's clock.
CalendarDate Today();

// The open file's name for the status box, with its month and year when it belongs to an earlier year than a save
// today would give it ("fenwix.jan of January 2026"), so a person knows they look at last year's figures.
std::string LoadedFileText();

// The status box's idle text after start: "Waiting Beary Patiently. File " and LoadedFileText().
QString OpenFileStatus();

}  // namespace klunk
