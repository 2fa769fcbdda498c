#pragma once
// The program's shared state: the ledger and the flags every window reads.
// One object for the whole run; tests make a fresh one with ResetGlobals().

#include "ledger/ledger.h"

#include <string>
#include <vector>

namespace klunk {

struct Globals {
    Ledger ledger;          // Items and the three totals
    std::string HomePath;   // home folder with its separator appended ("" = current folder)
    std::string MonthName;  // "January" … "December" or "Default"
    // Bare name of the budget file now open: the one loaded at start, then each one a save wrote (as Save As does).
    std::string OpenedFile;
    std::string HelpFile;   // registered help file
    int SpendDownMode = 0;  // 1 for the rest of the run once a spend-down sheet was loaded
    int MarqueeStop = 0;    // 0: aquarium scrolls; 1: tricycle runs
    int SkyZoom = 0;
    // The ledger holds changes that no load or save has matched: set by every edit, cleared by
    // a load and by a save that really wrote, so that an end of the program can ask first.
    bool UnsavedChanges = false;
    // Bank transactions counted on the sheet since it was last saved: recorded beside it when it is saved.
    std::vector<std::string> TakenPending;
};

Globals& G();
void ResetGlobals();

}  // namespace klunk
