// Spending onto the spend-down sheet by keyboard alone: by hand, and from a bank statement read in a child.

#include "budgetfiles/gui/load_budget.h"
#include "budgetfiles/gui/save_budget.h"
#include "ledger/gui/editing.h"
#include "platform/events.h"
#include "shell/gui/statement_import.h"
#include "statements/spending.h"
#include "statements/statement_child.h"
#include "tests/ledger/session_fixture.h"
#include "tests/reports/report_window_fixture.h"

#include <QFileInfo>

#include <functional>

namespace klunk::test {
namespace {

const QString kData = QStringLiteral(KLUNK_SOURCE_DIR "/tests/statements/data/");

// A session that starts with the March spend-down sheet loaded and a statement waiting in the home
// folder as bank.csv. The prompts run inside the call under test, so typed text, picked rows and
// preview keys must be queued before that call.
class SpendingSession : public SessionFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the copies below need its home folder, and
        // LoadBudget needs the copied sheet in place.
        SessionFixture::SetUp();
        SetStatementReaderProgram(KLUNK_READER_STUB);
        ASSERT_TRUE(QFile::copy(kData + "spnd.mar", home.filePath("spnd.mar")));
        ASSERT_TRUE(QFile::copy(kData + "english_debit_credit.csv", home.filePath("bank.csv")));
        LoadBudget("spnd.mar");
        RecomputeTotals(G().ledger);
    }
    void TearDown() override
    {
        // The reader program is set outside the fixture object, so it would outlive this test if
        // it were not reset here.
        SetStatementReaderProgram({});
        SessionFixture::TearDown();
    }
    // Presses `key` on the preview once it is up.
    void answerPreview(Qt::Key key)
    {
        // Call this before the import, which does not return until the preview is answered. A
        // polling timer gets in from the event loop while the import waits.
        auto* timer = new QTimer(&MainForm());
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [timer, key] {
            // The second window can be up for something else, so its title is checked as well.
            if (!SecondForm().isVisible() || !SecondForm().windowTitle().contains("spending"))
                return;
            // The timer stops before the key goes out, so events handled during the key press
            // cannot press it a second time.
            timer->stop();
            timer->deleteLater();
            QTest::keyClick(&SecondForm(), key);
        });
        timer->start();
    }
    QByteArray fileBytes(const char* name) const
    {
        // A missing file reads as empty bytes, so a comparison with expected content fails plainly
        // instead of stopping the test.
        QFile f(home.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Builds the expected file: three CRLF lines for a row, holding the kind, the name and the amount,
// the last two brought to 25 characters. Just the date stamp and the two figures the import
// touches vary; the other rows must come through a save unchanged.
QByteArray SheetBytes(const std::string& stamp, const char* groceries, const char* fuel)
{
    QByteArray text;
    auto row = [&](const char* kind, const std::string& name, const char* amount) {
        text += QByteArray(kind) + "\r\n" + QByteArray::fromStdString(FixWidth(name, 25)) + "\r\n" +
                QByteArray::fromStdString(FixWidth(amount, 25)) + "\r\n";
    };
    row("h", "Budget for March", "0");  // a save stamps the headers afresh
    row("h", stamp, "0");
    row("i", "Wages", " 2450.00");
    row("e", "Groceries", groceries);
    row("e", "Fuel", fuel);
    row("e", "Rent", " 1040.00");
    row("e", "Eating out", "   60.00");
    return text;
}

TEST_F(SpendingSession, AStatementImportedByKeyboardAloneIsSavedByteForByte)
{
    // The statement, then an item for each payee without a rule: a wrong name is asked again.
    type({"bank.csv\n", "Grocery\n", "Groceries\n", "Fuel\n"});
    answerPreview(Qt::Key_Return);
    ImportStatementOnSheet();
    ASSERT_TRUE(allTyped());
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_TRUE(G().UnsavedChanges);
    // 400.00 is the Groceries figure as loaded. Finding it still on disk shows that the import
    // changed the ledger in memory and left the sheet file alone.
    EXPECT_EQ(fileBytes("spnd.mar").count("  400.00"), 1) << "nothing written before the save";
    // Rules, unlike the sheet, are written during the import itself. The question names the payee
    // as CORNER GROCERY 4411, but the rule is kept without the number, so it can match later
    // purchases at the same shop.
    EXPECT_EQ(fileBytes("klunk.rules"), QByteArray::fromStdString(RulesFileHeader()) +
                                            "CORNER GROCERY => Groceries\nSHELL FUEL, MAIN ST => Fuel\n");

    // The answers and the picked row are queued first because SaveBudget asks for them while it
    // runs. Row 2 leads to the .mar file.
    services.messages.answers = {Answer::Yes, Answer::No};
    pickWhenAsked(2, false);
    SaveBudget();
    ASSERT_EQ(G().OpenedFile, "spnd.mar");
    // 12.50 and twice 1,020.00 from Groceries, 40.00 from Fuel; April's rent is another month's.
    EXPECT_EQ(fileBytes("spnd.mar"), SheetBytes(TodayText(), "-1652.50", "   80.00"));
    EXPECT_TRUE(QFile::exists(home.filePath("spnd.mar.bak")));
    // One entry for each transaction counted: 12.50, 1,020.00 twice and 40.00. The two equal
    // amounts must stay two entries and not fold into one.
    EXPECT_EQ(fileBytes("spnd.mar.taken").count("\nline\t"), 4);

    // The same statement again: the rules answer, nothing is new, nothing changes.
    const Ledger before = G().ledger;
    // Cleared by hand so that a mark found after the second import can come from that import
    // alone.
    G().UnsavedChanges = false;
    // The file name is all that is typed: an item question here would mean that the saved rules
    // were not used.
    type({"bank.csv\n"});
    answerPreview(Qt::Key_Return);
    ImportStatementOnSheet();
    EXPECT_EQ(G().ledger.Items, before.Items);
    EXPECT_FALSE(G().UnsavedChanges);
}

TEST_F(SpendingSession, TabShowsAndTurnsThroughTheItemsAtTheItemQuestion)
{
    type({"bank.csv\n"});
    QStringList seen;  // the entry box, then the status box, after each key
    auto* timer = new QTimer(&MainForm());
    timer->setInterval(1);
    // Plays the user at the item questions. It answers CORNER with a run of keys and then Return,
    // and SHELL with Esc, which is also where it stops.
    QObject::connect(timer, &QTimer::timeout, [&seen, timer] {
        TextBox* t = MainForm().Text1;
        const QString status = MainForm().Text2->text();
        // A status text can be up while the entry box takes no input, so keys wait until the box
        // is enabled.
        if (!t->isEnabled())
            return;
        if (status.startsWith("Which item is SHELL")) {
            // Stopped before Esc is sent, since Esc moves the import on to the preview, which
            // answerPreview handles.
            timer->stop();
            timer->deleteLater();
            QTest::keyClick(t, Qt::Key_Escape);
            return;
        }
        if (!status.startsWith("Which item is CORNER"))
            return;
        // Two Tabs go to Groceries and on to Fuel, and Backtab returns to Groceries. Backspace
        // leaves "Grocerie", which ends the turning, so the last Tab searches from that text and
        // finds a single match.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backspace, Qt::Key_Tab}) {
            QTest::keyClick(t, key);
            seen << t->text() << MainForm().Text2->text();
        }
        QTest::keyClick(t, Qt::Key_Return);
    });
    timer->start();
    answerPreview(Qt::Key_Escape);
    ImportStatementOnSheet();

    const QString question = "Which item is CORNER GROCERY 4411, 12.50?";
    // The status lists the items from the current one onwards, so "Tab 2 of 4" begins with Fuel.
    // There are four and not five because Wages, an income row, is not offered.
    const QStringList expected = {"Groceries", "Tab 1 of 4: Groceries, Fuel, Rent, Eating out   " + question,
                                  "Fuel",      "Tab 2 of 4: Fuel, Rent, Eating out   " + question,
                                  "Groceries", "Tab 1 of 4: Groceries, Fuel, Rent, Eating out   " + question,
                                  "Grocerie",  question,  // typing starts afresh from what is typed
                                  "Groceries", "Tab 1 of 1: Groceries   " + question};
    EXPECT_EQ(seen, expected);
    // The rule for CORNER stays although the preview was then dropped. SHELL was left with Esc and
    // gets no rule.
    EXPECT_EQ(fileBytes("klunk.rules"), QByteArray::fromStdString(RulesFileHeader()) + "CORNER GROCERY => Groceries\n");
}

TEST_F(SpendingSession, EscOnThePreviewDropsAllOfIt)
{
    const Ledger before = G().ledger;
    // Esc at an item question passes over that payee and does not end the import, so two of them
    // lead on to the preview.
    type({"bank.csv\n", "\x1b", "\x1b"});
    answerPreview(Qt::Key_Escape);
    ImportStatementOnSheet();
    EXPECT_EQ(G().ledger.Items, before.Items);
    EXPECT_FALSE(G().UnsavedChanges);
    // Entries left pending here could be recorded as counted by a later save, though the ledger
    // never took them.
    EXPECT_TRUE(G().TakenPending.empty());
}

// A sheet of 30 expense items and a statement spending on every one of them by the rules: a preview of two pages.
class PreviewPages : public SpendingSession {
protected:
    // Replaces the sheet that the base SetUp loaded, so the budget has to be loaded and totalled
    // again once the new files are written.
    void SetUp() override
    {
        SpendingSession::SetUp();
        QByteArray sheet;
        const auto line = [&sheet](const char* kind, const std::string& name, const char* amount) {
            sheet += QByteArray(kind) + "\r\n" + QByteArray::fromStdString(FixWidth(name, 25)) + "\r\n" +
                     QByteArray::fromStdString(FixWidth(amount, 25)) + "\r\n";
        };
        line("h", "Budget for March", "0");
        line("h", "03-01-2026", "0");
        QByteArray statement = "Date,Amount,Payee\n";
        QByteArray rules;
        for (int i = 1; i <= kItems; ++i) {
            // Two digits keep the names apart in text searches and also serve as the cents: item 1
            // spends 1.01 and item 30 spends 1.30.
            const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
            line("e", "Item " + n.toStdString(), "  100.00");
            statement += "2026-03-05,-1." + n + ",SHOP " + n + "\n";
            // The rules are in lower case and the payees in capitals, so matching must disregard
            // case for the items to be found.
            rules += "shop " + n + " => Item " + n + "\n";
        }
        writeFile("spnd.mar", sheet);
        writeFile("pages.csv", statement);
        writeFile("klunk.rules", rules);
        LoadBudget("spnd.mar");
        RecomputeTotals(G().ledger);
        m_listener = AddWaitingListener([this](bool waiting) {
            // The handler is put off to the event loop, so it runs after the listener has returned
            // and not inside the notification.
            if (waiting)
                QTimer::singleShot(0, [this] { onPageWait(); });
        });
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it must be gone before the fixture is.
        RemoveWaitingListener(m_listener);
        SpendingSession::TearDown();
    }
    void writeFile(const char* name, const QByteArray& bytes)
    {
        QFile f(home.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Each page of the preview, as it waits for a key, gets the next of `pages`; other waits (the statement's
    // name, the reading) pass by.
    void onPageWait()
    {
        const bool preview = SecondForm().isVisible() &&
                             SecondForm().windowTitle() == QStringLiteral("KLUNK: spending from a statement");
        if (!preview || m_pagesSeen >= pages.size())
            return;
        // The index moves on before the handler runs, so a wait that starts inside the handler
        // gets the next page's entry.
        pages[m_pagesSeen++]();
    }
    QString screenText() const { return SecondForm().canvas().textLines().join('\n'); }
    // Presses a key on the preview, then tells whether the same page is still up, nothing taken, once it is handled.
    void pressThenLook(Qt::Key key, const QString& text, bool* samePage)
    {
        // The key is posted and the look queued behind it. The screen text is captured now, before
        // the key is handled, to compare with what is up afterwards. The caller's flag must
        // outlive the queued call.
        PostKey(&SecondForm(), key, text);
        QTimer::singleShot(0, [this, samePage, shown = screenText()] {
            *samePage = SecondForm().isVisible() && screenText() == shown && !G().UnsavedChanges;
        });
    }

    static constexpr int kItems = 30;
    std::vector<std::function<void()>> pages;

private:
    std::size_t m_pagesSeen = 0;
    int m_listener = 0;
};

TEST_F(PreviewPages, ACharacterKeyTurnsThePageAndReturnOnTheLastPageTakesIt)
{
    QString first, second;
    // Both start as false, so a look that never ran fails the test too.
    bool shiftKeptThePage = false, letterOnLastPageKeptIt = false;
    pages = {[&] {
                 first = screenText();
                 pressThenLook(Qt::Key_Shift, QString(), &shiftKeptThePage);  // no character: the page stays
                 // Queued after the look at Shift's effect, so the x cannot turn the page before
                 // that look is done.
                 QTimer::singleShot(0, [] { PostKey(&SecondForm(), Qt::Key_X, "x"); });
             },
             [&] {
                 second = screenText();
                 pressThenLook(Qt::Key_X, "x", &letterOnLastPageKeptIt);  // the last page waits for the choice
                 QTimer::singleShot(0, [] { PostKey(&SecondForm(), Qt::Key_Return, "\r"); });
             }};
    type({"pages.csv\n"});
    ImportStatementOnSheet();

    ASSERT_TRUE(allTyped());
    EXPECT_TRUE(first.contains("Item 01")) << first.toStdString();
    EXPECT_FALSE(first.contains("Item 30"));
    EXPECT_TRUE(shiftKeptThePage);
    EXPECT_TRUE(second.contains("Item 30")) << second.toStdString();
    EXPECT_FALSE(second.contains("Item 01")) << "the first page was cleared away";
    EXPECT_TRUE(second.contains("Return takes it onto the sheet"));
    EXPECT_TRUE(letterOnLastPageKeptIt);
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_TRUE(G().UnsavedChanges);
    // Rows count from 0 and two headers come first, so row 2 is Item 01 (100.00 - 1.01 = 98.99)
    // and row 31 is Item 30 (100.00 - 1.30 = 98.70).
    EXPECT_EQ(row(2).Amount, FixWidth("   98.99", kAmountWidth));
    EXPECT_EQ(row(kItems + 1).Amount, FixWidth("   98.70", kAmountWidth));
}

TEST_F(PreviewPages, EscOnTheFirstPageDropsAllOfIt)
{
    const Ledger before = G().ledger;
    // One handler is enough, since Esc must end the preview without showing the second page.
    pages = {[] { PostKey(&SecondForm(), Qt::Key_Escape, "\x1b"); }};
    type({"pages.csv\n"});
    ImportStatementOnSheet();

    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_EQ(G().ledger.Items, before.Items);
    EXPECT_FALSE(G().UnsavedChanges);
    EXPECT_TRUE(G().TakenPending.empty());
}

TEST_F(SpendingSession, AReaderThatCrashesLeavesTheProgramAndItsUnsavedEditsWhole)
{
    // Makes an unsaved edit by hand first, so that there is something to lose when the reader
    // fails.
    type({"Fuel\n", "20\n"});
    SpentOnItem();
    const Ledger edited = G().ledger;
    ASSERT_TRUE(G().UnsavedChanges);
    // Creates an empty file; the temporary QFile closes it at the end of the statement, before the
    // import opens it.
    QFile(home.filePath("statement.crash")).open(QIODevice::WriteOnly);
    type({"statement.crash\n"});
    ImportStatementOnSheet();
    // Exactly one message is expected, and the assertion also guards the index below.
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_TRUE(services.messages.asked[0].text.contains("failed on statement.crash"));
    EXPECT_EQ(G().ledger.Items, edited.Items);
    EXPECT_TRUE(G().UnsavedChanges);
}

// One entry of Fuel spending by hand: the keys typed at the prompts and the figure left
// afterwards.
struct SpentCase {
    const char* name;
    std::vector<const char*> typed;
    const char* fuelAfter;  // nullptr: unchanged
};

class SpentByHand : public SpendingSession, public ::testing::WithParamInterface<SpentCase> {};

TEST_P(SpentByHand, DropsTheItemsLeftFigure)
{
    for (const char* t : GetParam().typed)
        type({t});
    SpentOnItem();
    ASSERT_TRUE(allTyped());
    // Fuel starts at 120.00. A case without a new figure must leave both the amount and the
    // unsaved mark as they were.
    const char* after = GetParam().fuelAfter ? GetParam().fuelAfter : "  120.00";
    EXPECT_EQ(row(4).Amount, FixWidth(after, kAmountWidth));
    EXPECT_EQ(G().UnsavedChanges, GetParam().fuelAfter != nullptr);
}

// 120.00 - 20.50 leaves 99.50, and 130 takes it to -10.00, so overspending is allowed. A typed
// name must match in case ("fuel" is refused), while Tab completes "fu" to Fuel. Wages and unknown
// names end the command before an amount is asked for.
INSTANTIATE_TEST_SUITE_P(Cases, SpentByHand,
                         ::testing::Values(SpentCase{"some", {"Fuel\n", "20.5\n"}, "   99.50"},
                                           SpentCase{"overspent", {"Fuel\n", "130\n"}, "  -10.00"},
                                           SpentCase{"esc_at_item", {"\x1b"}, nullptr},
                                           SpentCase{"esc_at_amount", {"Fuel\n", "\x1b"}, nullptr},
                                           SpentCase{"income_item", {"Wages\n"}, nullptr},
                                           SpentCase{"unknown_item", {"fuel\n"}, nullptr},
                                           SpentCase{"tab_completes_the_name", {"fu\t\n", "20\n"}, "  100.00"},
                                           SpentCase{"tab_again_turns_on", {"\t\t\n", "20\n"}, "  100.00"},
                                           SpentCase{"tab_without_a_match", {"x\t\n"}, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpendingSession, WithAMonthlyBudgetLoadedItSaysWhereSpendingIsKept)
{
    // Nothing is typed in this test: outside spend-down mode both commands must answer with a
    // message before any prompt, which makes two messages.
    G().SpendDownMode = 0;
    G().OpenedFile = "fenwix.mar";
    SpentOnItem();
    ImportStatementOnSheet();
    ASSERT_EQ(services.messages.asked.size(), 2u);
    EXPECT_TRUE(services.messages.asked[0].text.contains("kept on the month's spend-down sheet"));
}

}  // namespace
}  // namespace klunk::test
