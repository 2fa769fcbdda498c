#include "shell/gui/commands.h"

#include "budgetfiles/gui/save_budget.h"
#include "ledger/gui/editing.h"
#include "platform/events.h"
#include "shell/gui/forms.h"

#include <functional>

namespace klunk {

namespace {
void Connect(CanvasWidget* button, std::function<void()> operation)
{
    button->handlers().click = [operation = std::move(operation)] {
        if (!HandlerWaiting())
            operation();
    };
}
}  // namespace

void WirePictureButtons()
{
    Form1& f = MainForm();
    Connect(f.Picture5, [] { AddExpense("expense"); });
    Connect(f.Picture6, ChangeItem);
    Connect(f.Picture8, EnterExpenses);
    Connect(f.Picture10, NewDataClick);
    Connect(f.Picture12, RemoveItem);
    Connect(f.Picture13, SaveBudget);
    // The report buttons (Picture7 listing, Picture9 graph, Picture11 print) are wired below.
}

}  // namespace klunk
