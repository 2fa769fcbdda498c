#include "shell/gui/statement_import.h"

#include "budgetfiles/budget_names.h"
#include "budgetfiles/csv_export.h"
#include "ledger/editing_rules.h"
#include "ledger/gui/entry.h"
#include "ledger/money.h"
#include "platform/access.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/text.h"
#include "reports/gui/listing.h"
#include "reports/listing_layout.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "statements/bank_formats.h"
#include "statements/import_command.h"
#include "statements/statement_child.h"

#include <QFile>
#include <QKeyEvent>

#include <array>
#include <cstdlib>
#include <set>

namespace klunk {

namespace {
const QString kKeptOnTheSheet =
    QStringLiteral("Spending is kept on the month's spend-down sheet, not on its budget.\r\n\r\n"
                   "To open the sheet, start KLUNK again and choose the month with \"Spend-down sheet\".");

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Spending is kept on a spend-down sheet; with a monthly budget loaded the person is told where.
bool SheetLoaded()
{
    if (G().SpendDownMode == 1 && IsSpendDownName(G().OpenedFile))
        return true;
    Ask(kKeptOnTheSheet, Buttons::Ok, Icon::Information);
    return false;
}

// What Tab completes an item's name to: the sheet's expense items that start with what is typed.
QStringList ExpenseNamesStartingWith(const QString& typed)
{
    QStringList names;
    for (const std::string& name : ItemNamesStartingWith(G().ledger, ToLedgerText(typed), 'e'))
        names << FromLedgerText(name);
    return names;
}

void BackToWaiting()
{
    Form1& f = MainForm();
    f.Text1->setEnabled(false);
    f.Text1->clear();
    SetStatus(kWaitingStatus, colours::OrangeRed);
}

CalendarDate Today()
{
    const QDate d = Services().clock->now().date();
    return CalendarDate{d.year(), d.month(), d.day()};
}

// A typed statement path: a name or a relative path is looked for in the home folder.
std::string StatementPath(const QString& typed)
{
    std::string path = QFile::encodeName(typed.trimmed()).toStdString();
    if (path.starts_with("~/") && std::getenv("HOME"))
        path = std::string(std::getenv("HOME")) + path.substr(1);
    else if (!path.starts_with('/'))
        path = G().HomePath + path;
    return path;
}

// Form2's keys while the preview is up: Return takes, Esc drops, any other key turns the page. A click does
// nothing, so that no stray click decides.
class PreviewKeys {
public:
    explicit PreviewKeys(Form2& f2) : m_f2(f2), m_saved(f2.handlers()), m_name(f2.accessibleName()), m_tip(f2.toolTip())
    {
        // Named for a screen reader while the preview is up; the window's own name and tip come back after it.
        f2.setAccessibleName(QStringLiteral("Spending from a bank statement"));
        f2.setToolTip(QStringLiteral("Return takes this spending onto the sheet; Esc drops it"));
        Handlers& h = f2.handlers();
        h.click = [] {};
        h.key = [this](QKeyEvent* event) {
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
                m_choice = Choice::Take;
            else if (event->key() == Qt::Key_Escape)
                m_choice = Choice::Drop;
            else if (!event->text().isEmpty())
                m_next = true;
        };
    }
    ~PreviewKeys()
    {
        m_f2.setAccessibleName(m_name);
        m_f2.setToolTip(m_tip);
        const std::function<void()> click = m_saved.click;
        m_f2.handlers() = m_saved;
        if (click) {
            click();  // back to the main screen the way a click on Form2 always goes
        } else {
            m_f2.hide();
            MainForm().showCovering();
        }
    }
    PreviewKeys(const PreviewKeys&) = delete;
    PreviewKeys& operator=(const PreviewKeys&) = delete;

    enum class Choice { None, Take, Drop };
    // Waits for a page key, or for the choice; a closed screen drops it.
    Choice wait(bool lastPage)
    {
        m_next = false;
        WaitUntil([&] { return m_choice != Choice::None || (m_next && !lastPage) || !m_f2.isVisible(); });
        return m_f2.isVisible() ? m_choice : Choice::Drop;
    }

private:
    Form2& m_f2;
    Handlers m_saved;
    QString m_name;
    QString m_tip;
    Choice m_choice = Choice::None;
    bool m_next = false;
};

// The amount columns of the preview: left before, spent and left after, where the listing shows its amounts.
constexpr int kAmountColumns[] = {kListingIncomeAmountX, kListingExpenseAmountX, 500};

// The preview's lines in the listing's style: a header, an item a line with its three figures, the left-out
// lines, the summary and what Return and Esc do.
std::vector<ListingRow> PreviewRows(const SpendingPlan& plan, const std::vector<std::string>& warnings,
                                    const QString& statement)
{
    std::vector<ListingRow> rows;
    const auto line = [&rows](std::string text, uint32_t colour) {
        for (std::string& part : BrokenAtBlanks(std::move(text), kListingColumns))
            rows.push_back({{0, std::move(part), colour}});
    };
    const auto figures = [&rows](std::string name, std::array<std::string, 3> amounts, uint32_t nameColour,
                                 uint32_t amountColour) {
        ListingRow row = {{0, std::move(name), nameColour}};
        for (std::size_t k = 0; k < amounts.size(); ++k)
            row.push_back({kAmountColumns[k], std::move(amounts[k]), amountColour});
        rows.push_back(std::move(row));
    };
    line("Spending from " + statement.toStdString() + " on " + Windows1252ToUtf8(G().OpenedFile), kListingHeaderColour);
    figures("Item", {"Left before", "Spent", "Left after"}, kListingHeaderColour, kListingHeaderColour);
    for (const ItemSpending& item : plan.items)
        figures(item.name, {FormatCents(item.leftBefore), FormatCents(item.spent), FormatCents(item.leftAfter())},
                kListingExpenseNameColour, kListingExpenseAmountColour);
    if (plan.items.empty())
        line("Nothing new was spent on the sheet's items.", kListingNameColour);
    if (!plan.leftOut.empty())
        line("Left out:", kListingHeaderColour);
    for (const LeftOutLine& l : plan.leftOut)
        line("  " + LeftOutText(l), kListingNameColour);
    for (const std::string& w : warnings)
        line(w, kListingNameColour);
    line(SpendingSummary(plan).back(), kListingTotalsColour);
    line(plan.counted > 0 ? "Return takes it onto the sheet; Esc drops all of it."
                          : "Return or Esc: back to the main screen.",
         kListingEndColour);
    return rows;
}

// The listing-style preview, paged as the listing pages: true when the person takes it with Return.
bool PreviewTaken(const SpendingPlan& plan, const std::vector<std::string>& warnings, const QString& statement)
{
    MainForm().hide();
    PrepareReportScreen();
    Form2& f2 = SecondForm();
    f2.setWindowTitle(QStringLiteral("KLUNK: spending from a statement"));
    PreviewKeys keys(f2);
    Canvas& c = f2.canvas();
    const QPoint origin = f2.designOrigin();
    std::vector<ListingStep> steps = LayoutListingRows(PreviewRows(plan, warnings, statement));
    if (steps.back().kind == ListingStep::WaitForKey)
        steps.pop_back();  // a full last page waits for the choice alone
    for (const ListingStep& step : steps) {
        if (step.kind == ListingStep::WaitForKey) {
            f2.refresh();
            if (const auto choice = keys.wait(false); choice != PreviewKeys::Choice::None)
                return choice == PreviewKeys::Choice::Take;
            c.clear();
            continue;
        }
        c.drawText(origin.x() + step.x, origin.y() + step.y, Utf8(step.text), step.colour);
    }
    f2.refresh();
    return keys.wait(true) == PreviewKeys::Choice::Take;
}

// Asks the item of each payee without a rule, once each; every answer becomes a rule in the rules file.
void AskItemsForPayees(const std::function<SpendingPlan()>& plan, std::vector<PayeeRule>& rules)
{
    std::set<std::string> asked;
    for (;;) {
        const SpendingPlan now = plan();
        auto line = now.leftOut.begin();
        while (line != now.leftOut.end() && asked.contains(line->transaction.payee))
            ++line;
        if (line == now.leftOut.end())
            return;
        const Transaction& t = line->transaction;
        asked.insert(t.payee);
        QString question = "Which item is " + Utf8(TransactionLabel(t)) + "?";
        for (;;) {
            const QString answer = WaitForEntry(question, ExpenseNamesStartingWith);
            if (answer == kVoidXX)
                break;
            const std::string item = Windows1252ToUtf8(ToLedgerText(answer));
            if (FindExpenseRow(G().ledger, item) < 0) {
                question = "NoSuch Item! Which item is " + Utf8(TransactionLabel(t)) + "?";
                continue;
            }
            PayeeRule rule = LearnedRule(t.payee, item);
            std::vector<PayeeRule> with = rules;
            with.push_back(rule);
            if (MatchPayeeRule(with, t.payee) != &with.back())
                rule = LearnedRule(t.payee + " x", item);  // the whole payee, to win over a longer rule
            rules.push_back(rule);
            const std::string failed = AddRuleToFile(G().HomePath, rule);
            if (!failed.empty())
                Ask(FromLocalText(failed), Buttons::Ok, Icon::Exclamation);
            break;
        }
    }
}
}  // namespace

void SpentOnItem()
{
    if (!SheetLoaded())
        return;
    Ledger& ledger = G().ledger;
    const QString name = WaitForEntry(QStringLiteral("Spent on which item?"), ExpenseNamesStartingWith);
    if (name == kVoidXX) {
        BackToWaiting();
        return;
    }
    const int row = FindItemByName(ledger, ToLedgerText(name));
    if (row < 0 || ledger.Items[std::size_t(row)].kind() != 'e') {
        SetStatus("NoSuch Item!", colours::OrangeRed);
        Announce(QStringLiteral("NoSuch Item!"));
        return;
    }
    const QString amount = AskAmount(QStringLiteral("How much?"));
    if (amount.isEmpty()) {
        BackToWaiting();
        return;
    }
    BudgetItem& item = ledger.Items[std::size_t(row)];
    const long long left = AmountCents(item.Amount) - AmountCents(amount.toStdString());
    if (left < -kAmountCentsLimit) {
        Ask("What is left of that item would pass -" + FromLedgerText(kAmountLimitText) + ", beyond what KLUNK counts.",
            Buttons::Ok, Icon::Exclamation);
        return;
    }
    item.setAmount(AlignAmount(CentsText(left)));
    G().UnsavedChanges = true;
    RecomputeTotals(ledger);
    BackToWaiting();
}

void ImportStatementOnSheet()
{
    if (!SheetLoaded())
        return;
    const QString typed = WaitForEntry(QStringLiteral("Which bank statement? (a file in the home folder, or a path)"));
    if (typed == kVoidXX || typed.trimmed().isEmpty()) {
        BackToWaiting();
        return;
    }
    SetStatus("Reading " + typed.trimmed() + " ...", colours::Black);
    StatementRead read;
    {
        // The reader runs in a child; the window keeps being drawn while it works, and nothing else starts.
        const WaitingHandler waiting;
        read = ReadStatementInChild(StatementPath(typed), typed.trimmed().toStdString(), [] { Yield(); });
    }
    if (!read.error.empty()) {
        BackToWaiting();
        Ask(Utf8(read.error), Buttons::Ok, Icon::Exclamation);
        return;
    }
    const std::string& home = G().HomePath;
    const int month = MonthNumberOfCode(G().OpenedFile.substr(5));
    const int year = SheetYear(G().ledger, month, Today());
    std::vector<PayeeRule> rules = ReadRulesFile(home);
    std::set<std::string> taken = ReadTakenFile(home, G().OpenedFile);
    taken.insert(G().TakenPending.begin(), G().TakenPending.end());
    const auto plan = [&] { return PlanSpending(G().ledger, month, year, read.transactions, rules, taken); };
    AskItemsForPayees(plan, rules);
    BackToWaiting();
    const SpendingPlan final = plan();
    if (!final.error.empty()) {
        Ask(Utf8(final.error), Buttons::Ok, Icon::Exclamation);
        return;
    }
    if (PreviewTaken(final, read.warnings, typed.trimmed()) && final.counted > 0) {
        ApplySpending(G().ledger, final);
        G().UnsavedChanges = true;
        G().TakenPending.insert(G().TakenPending.end(), final.newTaken.begin(), final.newTaken.end());
    }
}

}  // namespace klunk
