// The reports as a screen reader reads them: the listing and the pie graph give what they show as the text of
// their window's accessible interface, line by line in the order drawn, and say each page as it is shown.

#include "platform/access.h"
#include "reports/gui/graph.h"
#include "reports/gui/listing.h"
#include "tests/reports/report_test_ledgers.h"
#include "tests/reports/report_window_fixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QDeadlineTimer>

namespace klunk::test {
namespace {

// Takes the way a screen reader takes, through the accessible interface, and not the window's own
// data. A window without a text interface gives an empty list, which the callers' checks then
// report.
QStringList ReadLines(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a || !a->textInterface())
        return {};
    QAccessibleTextInterface* t = a->textInterface();
    return t->text(0, t->characterCount()).split('\n');
}

class ReadableReports : public ReportWindowFixture {
protected:
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        // If a listing still waits after five seconds, it is told to go on to the next page, so
        // that the test fails on watchdogFired or its texts and does not hang.
        startWatchdog(5000, [] { TellForm2(Form2Action::NextPage); });
    }
    // Totals come to 1000 income, 405 expenses and a balance of 595. PutRow() sets just the row,
    // so RecomputeTotals() has to follow.
    static Ledger Small()
    {
        Ledger ledger = HeaderOnly();
        PutRow(ledger, 2, 'i', "Wages", "1000");
        PutRow(ledger, 3, 'e', "Rent", "400");
        PutRow(ledger, 4, 'e', "Milk", "5");
        PutRow(ledger, 5, 'f', "VoidXX", "VoidXX");
        RecomputeTotals(ledger);
        return ledger;
    }
};

TEST_F(ReadableReports, TheListingReadsItsItemsTotalsAndBalanceInOrder)
{
    G().ledger = Small();
    MainForm().showCovering();
    ShowLedger();
    const QStringList lines = ReadLines(&SecondForm());
    const QStringList wanted{"Wages 1,000.00",         "Rent 400.00",           "Milk 5.00",
                             "Income Totals 1,000.00", "Expenses Total 405.00", "Current Balance is 595.00"};
    // The search resumes after the last match, which checks the order while allowing other lines
    // in between. A missing line gives -1 and leaves the start where it was, so the remaining
    // lines are still checked.
    qsizetype from = 0;
    for (const QString& line : wanted) {
        const qsizetype at = lines.indexOf(line, from);
        EXPECT_GE(at, from) << line.toStdString() << " after line " << from << " of\n"
                            << lines.join('\n').toStdString();
        from = std::max(from, at + 1);
    }
    // Said as the page shows, the balance last.
    EXPECT_TRUE(LastAnnounced().contains("Milk 5.00.")) << LastAnnounced().toStdString();
    EXPECT_TRUE(LastAnnounced().endsWith("Current Balance is 595.00.")) << LastAnnounced().toStdString();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&SecondForm())->state().readOnly);
}

TEST_F(ReadableReports, ALongListingIsSaidPageByPageAndReadsOnlyThePageShown)
{
    QString firstPage;
    QStringList readDuringWait;
    // The step runs while ShowLedger() waits with the first page up. It has to save what it reads,
    // because that page is gone once the call returns.
    const WaitScript script({[&] {
        firstPage = LastAnnounced();
        readDuringWait = ReadLines(&SecondForm());
        PostKey(&SecondForm(), Qt::Key_X, "x");
    }});
    // Expenses take rows 14 to 25, so "Expense 25" is the last item, and the balance of 1200 - 120
    // = 1080 falls on the second page.
    G().ledger = Budget(12, 12);
    MainForm().showCovering();
    ShowLedger();
    // The page must have been turned by the key, not by the watchdog.
    EXPECT_FALSE(watchdogFired);
    EXPECT_TRUE(firstPage.contains("Expense 25 10.00")) << firstPage.toStdString();
    EXPECT_FALSE(firstPage.contains("Current Balance"));
    EXPECT_TRUE(readDuringWait.contains("Income 2 100.00"));
    const QStringList after = ReadLines(&SecondForm());
    EXPECT_FALSE(after.contains("Income 2 100.00")) << "the first page was cleared away";
    EXPECT_TRUE(after.contains("Current Balance is 1,080.00")) << after.join('\n').toStdString();
}

TEST_F(ReadableReports, ThePieGraphReadsEachSliceWithItsAmountAndShare)
{
    G().ledger = Small();
    MainForm().showCovering();
    MainForm().setFocus();
    ShowGraph();
    const QDeadlineTimer deadline(3000);
    // The graph is finished while events are processed, and the offer to print marks its end. The
    // deadline stops the loop if that is never said.
    while (!deadline.hasExpired() && !LastAnnounced().contains("Print this Graph"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QStringList lines = ReadLines(&GraphWindow());
    ASSERT_GE(lines.size(), 2) << lines.join('\n').toStdString();
    // Shares are of the income, not of the expenses: 400 of 1000 is 40.0 %, and 5 of 1000 is 0.5
    // %.
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"Rent, 400.00, 40.0 %", "Milk, 5.00, 0.5 %"}))
        << lines.join('\n').toStdString();
    for (const QString& line : lines)
        EXPECT_FALSE(line.startsWith('.')) << "a slice's label is read once, with its slice";
    EXPECT_TRUE(LastAnnounced().startsWith("Rent, 400.00, 40.0 %.")) << LastAnnounced().toStdString();
}

}  // namespace
}  // namespace klunk::test
