#include "ledger/gui/editing.h"

#include "budgetfiles/budget_names.h"
#include "ledger/editing_rules.h"
#include "ledger/gui/entry.h"
#include "ledger/money.h"
#include "platform/access.h"
#include "platform/colour.h"
#include "platform/services.h"
#include "platform/text.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"

namespace klunk {

namespace {
const QString kBudgetFull =
    QStringLiteral("The budget is full: it holds 98 items.\r\nRemove an item before you add another one.");

// Runs one change to the ledger and marks the budget unsaved when it really changed, at once: an
// end of the program reached from inside the next prompt's wait must already know.
// What a screen reader hears once an item is in: the name and the amount as the listing shows it.
void TellEntered(const QString& name, const QString& amount, const char* done)
{
    const std::string shown = FormatAmount(ToLedgerText(amount));
    QString said = name.trimmed() + QLatin1Char(' ') + QLatin1String(done);
    if (!shown.empty())
        said += QStringLiteral(", ") + FromLedgerText(shown);
    Announce(said);
}

template <typename Change> void Edit(Change change)
{
    const auto before = G().ledger.Items;
    change();
    if (G().ledger.Items != before)
        G().UnsavedChanges = true;
}

// Enters a list from `row` on: items of `kind` until Esc, then the closing row. A list that
// reaches the end of the table is closed there, and the user is told.
void EnterList(int row, const QString& what, char kind, char closingKind)
{
    Ledger& ledger = G().ledger;
    for (;; ++row) {
        if (!CanHoldItemAt(row)) {
            Edit([&] { SetVoidRow(ledger.Items[std::size_t(row)], closingKind); });
            Ask(kBudgetFull, Buttons::Ok, Icon::Exclamation);
            return;
        }
        QString name, amount;
        PromptItem(what, name, amount);
        if (name == kVoidXX) {
            Edit([&] { SetVoidRow(ledger.Items[std::size_t(row)], closingKind); });
            return;
        }
        Edit([&] { SetItemRow(ledger.Items[std::size_t(row)], kind, ToLedgerText(name), ToLedgerText(amount)); });
        TellEntered(name, amount, "added");
    }
}
}  // namespace

std::string TodayText()
{
    const QDate d = Services().clock->now().date();
    return HeaderDate(d.year(), d.month(), d.day());
}

void NewDataClick()
{
    if (Ask("This Will erase all previous entries", Buttons::OkCancel, Icon::Critical, Answer::Cancel, "New Data") ==
        Answer::Ok)
        NewBudget();
}

void NewBudget()
{
    Ledger& ledger = G().ledger;
    Edit([&] { StartNewBudget(ledger, G().MonthName, TodayText()); });
    EnterList(2, "Income", 'i', 'n');
    RecomputeTotals(ledger);
}

void EnterExpenses()
{
    Ledger& ledger = G().ledger;
    const int start = ExpenseListStart(ledger);
    EnterList(start < 2 ? 2 : start, "Expense", 'e', 'f');
    RecomputeTotals(ledger);
}

void AddExpense(const QString& what)
{
    Ledger& ledger = G().ledger;
    if (!CanAddExpense(ledger)) {
        Ask(kBudgetFull, Buttons::Ok, Icon::Exclamation);
        RecomputeTotals(ledger);
        return;
    }
    QString name, amount;
    PromptItem(what, name, amount);
    if (name != kVoidXX) {
        Edit([&] { AddExpenseRow(ledger, ToLedgerText(name), ToLedgerText(amount)); });
        TellEntered(name, amount, "added");
    }
    RecomputeTotals(ledger);
}

void ChangeItem()
{
    Ledger& ledger = G().ledger;
    Form1& f = MainForm();
    const QString name = WaitForEntry("Enter Name of Item to Change");
    const int row = FindItemByName(ledger, ToLedgerText(name));
    if (row >= 0) {
        QString amount;
        const bool expense = ledger.Items[std::size_t(row)].kind() == 'e';
        PromptAmount(expense ? "Expense To Change" : "Income To Change", amount);
        if (name != kVoidXX) {
            Edit([&] { ChangeItemAmount(ledger, row, ToLedgerText(amount)); });
            f.Text1->clear();
            TellEntered(name, amount, "changed");
        }
    } else {
        SetStatus("NoSuch Item!", colours::OrangeRed);
        Announce(QStringLiteral("NoSuch Item!"));
    }
    RecomputeTotals(ledger);
}

void RemoveItem()
{
    Ledger& ledger = G().ledger;
    Form1& f = MainForm();
    const QString name = WaitForEntry("Enter Name of Item to Remove");
    if (name == kVoidXX) {
        SetStatus(kWaitingStatus, colours::OrangeRed);
        f.Text1->setEnabled(false);
        f.Text1->clear();
        RecomputeTotals(ledger);
        return;
    }
    // An unknown name only puts the end mark into the table's last row, which no file holds.
    if (RemoveItemByName(ledger, ToLedgerText(name))) {
        G().UnsavedChanges = true;
        Announce(name.trimmed() + QStringLiteral(" removed"));
    } else {
        Announce(QStringLiteral("Nothing removed: no item is called ") + name.trimmed());
    }
    SetStatus(kWaitingStatus, colours::OrangeRed);
    RecomputeTotals(ledger);
}

}  // namespace klunk
