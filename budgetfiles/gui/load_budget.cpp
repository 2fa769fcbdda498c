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
    return year.empty() ? g.OpenedFile : g.OpenedFile + " of " + year;
}

QString OpenFileStatus()
{
    return "Waiting Beary Patiently. File " + FromLedgerText(LoadedFileText());
}

void LoadBudget()
{
    Globals& g = G();
    const LoadResult result = LoadBudgetFiles(g.HomePath, g.CurrentFile, g.ledger);
    if (result.spendDown)
        g.SpendDownMode = 1;
    const QString message = FromLocalText(result.message);
    switch (result.outcome) {
    case LoadOutcome::Loaded:
        g.UnsavedChanges = false;
        g.OpenedFile = g.CurrentFile;
        if (!message.isEmpty())
            Ask(message, Buttons::Ok, Icon::Exclamation);
        break;
    case LoadOutcome::MonthBudgetMissing:
        Ask("Budget for that month does not exist.\rFirst create a budget, then a spendown file!", Buttons::Ok,
            Icon::Critical);
        EndProgram();
    case LoadOutcome::DefaultMissing:
    case LoadOutcome::Unreadable: Ask(message, Buttons::Ok, Icon::Critical); EndProgram();
    }
}

}  // namespace klunk
