/*
 * Gives each picture button a click handler that tests for a waiting operation before it runs its
 * own.
 */
#include "shell/gui/commands.h"

#include "budgetfiles/gui/save_budget.h"
#include "ledger/gui/editing.h"
#include "platform/events.h"
#include "reports/gui/graph.h"
#include "reports/gui/listing.h"
#include "reports/gui/print.h"
#include "stage/gui/forms.h"

#include <functional>

namespace klunk {

namespace {
void Connect(CanvasWidget* button, std::function<void()> operation)
{
    button->handlers().click = [operation = std::move(operation)] {
        // Tested at each click, not at wiring; a click during a wait is dropped, not queued.
        if (!HandlerWaiting())
            operation();
    };
}
}  // namespace

void WirePictureButtons()
{
    Form1& f = MainForm();
    // Wrapped in a lambda because a click handler takes no arguments and AddExpense needs one.
    Connect(f.Picture5, [] { AddExpense("expense"); });
    Connect(f.Picture6, ChangeItem);
    Connect(f.Picture8, EnterExpenses);
    Connect(f.Picture10, NewDataClick);
    Connect(f.Picture12, RemoveItem);
    Connect(f.Picture13, SaveBudget);
    Connect(f.Picture7, ShowLedger);
    Connect(f.Picture9, ShowGraph);
    Connect(f.Picture11, PrintLedger);
}

}  // namespace klunk
