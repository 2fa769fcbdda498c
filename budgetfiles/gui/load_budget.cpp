/*
 * Loads a budget file into the ledger held in the program's globals, records it as the open file
 * and tells the user how it went. The status texts are built from those same globals, so they
 * describe the last file that LoadBudget opened successfully.
 */
#include "budgetfiles/gui/load_budget.h"

#include "budgetfiles/budget_loader.h"
#include "budgetfiles/years_kept.h"
#include "platform/services.h"
#include "platform/text.h"
#include "stage/globals.h"

namespace klunk {

CalendarDate Today()
{
    const QDate d = Services().clock->now().date();
    return {d.year(), d.month(), d.day()};
}

std::string LoadedFileText()
{
    const Globals& g = G();
    const std::string year = EarlierYearOfLoaded(g.OpenedFile, g.ledger, Today());
    // An empty year means there is no earlier year to point out, and the bare name is shown.
    return year.empty() ? g.OpenedFile : g.OpenedFile + " of " + year;
}

QString OpenFileStatus()
{
    return "Waiting Beary Patiently. File " + FromLedgerText(LoadedFileText());
}

bool LoadBudget(const std::string& fileName)
{
    Globals& g = G();
    const LoadResult result = LoadBudgetFiles(g.HomePath, fileName, g.ledger);
    const QString message = FromLocalText(result.message);
    switch (result.outcome) {
    case LoadOutcome::Loaded:
        // Only a sheet that loaded: after one that could not be read, another pick follows.
        if (result.spendDown)
            g.SpendDownMode = 1;
        // The globals are settled before the box opens, so whatever reads them meanwhile sees the
        // new file. A message here is a warning only: the load still counts.
        g.UnsavedChanges = false;
        g.OpenedFile = fileName;
        if (!message.isEmpty())
            Ask(message, Buttons::Ok, Icon::Exclamation);
        return true;
    case LoadOutcome::MonthBudgetMissing:
        Ask("Budget for that month does not exist.\rFirst create a budget, then a spendown file!", Buttons::Ok,
            Icon::Critical);
        // No break follows: this case relies on EndProgram not returning, or control would run on
        // into the next one.
        EndProgram();
    case LoadOutcome::DefaultMissing: Ask(message, Buttons::Ok, Icon::Critical); EndProgram();
    case LoadOutcome::Unreadable: break;
    }
    // Another month, or the same one mended, can still be picked.
    Ask(message, Buttons::Ok, Icon::Critical);
    // OpenedFile, UnsavedChanges and SpendDownMode keep their earlier values on this path.
    return false;
}

}  // namespace klunk
