#include "budgetfiles/gui/save_budget.h"

#include "budgetfiles/budget_names.h"
#include "budgetfiles/budget_saver.h"
#include "budgetfiles/gui/load_budget.h"
#include "budgetfiles/gui/month_chooser.h"
#include "budgetfiles/month_menu.h"
#include "budgetfiles/years_kept.h"
#include "ledger/editing_rules.h"
#include "ledger/gui/editing.h"
#include "platform/access.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/text.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "statements/import_command.h"

namespace klunk {

namespace {
// A month file of an earlier year is kept in its year's folder before the save replaces it; the person says
// yes first, and is told when the year of the file there cannot be known. False when nothing is to be saved.
bool KeepEarlierYear(const std::string& homePath, const std::string& fileName)
{
    const YearSave plan = PlanYearSave(homePath, fileName, Today());
    if (plan.kind == YearSave::Kind::Replace)
        return true;
    const bool keep = plan.kind == YearSave::Kind::KeepEarlierYear;
    if (Ask(FromLocalText(plan.question), Buttons::YesNo, Icon::Question, keep ? Answer::Yes : Answer::No) !=
        Answer::Yes)
        return false;
    if (!keep)
        return true;
    const std::string failure = KeepInYearFolder(homePath, fileName, plan.fileYear);
    if (failure.empty())
        return true;
    Ask(FromLocalText(failure), Buttons::Ok, Icon::Critical);
    return false;
}
}  // namespace

std::optional<std::string> ChooseSaveMonth()
{
    // Drawn in whatever text colour the main window has now, and left on its surface.
    DrawMonthMenu(false);
    const std::optional<std::string> pick = WaitForMonthPick();
    if (!pick)
        return std::nullopt;
    bool monthly = false;
    if (SaveChooserAsks(*pick)) {
        monthly = Ask(FromLedgerText(kSaveQuestion), Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes;
    }
    return SaveChooserResult(*pick, true, monthly);
}

void SaveBudget()
{
    Globals& g = G();
    Form1& f = MainForm();
    for (QWidget* w : std::initializer_list<QWidget*>{f.Picture1, f.Picture2, f.Picture3, f.Frame1})
        w->hide();
    const std::optional<std::string> target = ChooseSaveMonth();
    for (QWidget* w : std::initializer_list<QWidget*>{f.Picture1, f.Picture2, f.Frame1, f.Picture3})
        w->show();

    // After a spend-down sheet was loaded, a monthly budget is refused, and said so.
    if (!target)
        return;
    if (SaveRefusedForSpendDown(*target, g.SpendDownMode == 1)) {
        Ask(FromLedgerText(kSpendDownOnlyText), Buttons::Ok, Icon::Exclamation);
        return;
    }
    if (!KeepEarlierYear(g.HomePath, *target))
        return;
    StampHeaders(g.ledger, g.MonthName, TodayText());
    // The status box may still name the file opened at start with its year: it names the file saved now instead.
    const bool statusNamesOpenFile = f.Text2->text() == OpenFileStatus();
    const std::string failure = SaveBudgetFile(g.HomePath + *target, g.ledger);
    if (!failure.empty()) {
        Ask(FromLocalText(failure), Buttons::Ok, Icon::Critical);
        return;
    }
    g.UnsavedChanges = false;
    g.OpenedFile = *target;
    Announce(QStringLiteral("Saved as ") + FromLocalText(*target));
    if (statusNamesOpenFile)
        f.Text2->setText(OpenFileStatus());
    // What a statement added is now on the sheet: remembered beside it, so it is never counted twice.
    if (!g.TakenPending.empty()) {
        const std::string recorded = AddToTakenFile(g.HomePath, *target, g.TakenPending);
        g.TakenPending.clear();
        if (!recorded.empty())
            Ask(FromLocalText(recorded), Buttons::Ok, Icon::Exclamation);
    }
}

}  // namespace klunk
