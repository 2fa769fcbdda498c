#pragma once

#include <QString>

namespace klunk {

// Prints the ledger and its totals on the default printer at once: no dialogue, no message when it went well.
// Printer trouble and the PDF stand-in for a missing printer are the printer service's to tell.
void PrintLedger();

// Where a printout goes as a PDF file when no printer is installed: the home folder, else the current one.
QString PrintFallbackFolder();

}  // namespace klunk
