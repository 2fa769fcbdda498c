/*
 * Plays editing sessions through the main window's own actions and checks the ledger, labels,
 * messages and sounds they leave. A test first sets up a ledger and queues keys and message
 * answers, then calls an action such as AddExpense, which returns once its prompts are over; the
 * queue must therefore be filled before the call. Where a test has to look or act while a prompt
 * waits, a timer started beforehand does it from inside that wait. The last group calls the entry
 * rules directly, without a session.
 */
#include "budgetfiles/budget_format.h"
#include "shell/gui/hot_keys.h"
#include "shell/gui/startup.h"
#include "tests/ledger/session_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <functional>
#include <utility>

namespace klunk::test {
namespace {

using Session = SessionFixture;

TEST_F(Session, NewDataCancelChangesNothing)
{
    setLedger({{'i', "Wages", "100"}, {'e', "Rent", "40"}});
    const Ledger before = G().ledger;
    // Queued before the click, because NewDataClick asks and acts on the answer before it returns.
    services.messages.answers = {Answer::Cancel};
    NewDataClick();
    EXPECT_EQ(G().ledger.Items, before.Items);
    const MessageRequest& r = services.messages.asked.at(0);
    EXPECT_EQ(r.title, "New Data");
    EXPECT_EQ(r.text, "This Will erase all previous entries");
    EXPECT_EQ(r.buttons, Buttons::OkCancel);
    EXPECT_EQ(r.defaultButton, Answer::Cancel);
    EXPECT_EQ(r.icon, Icon::Critical);
}

TEST_F(Session, NewDataThenEscLeavesHeadersAndNRow)
{
    setLedger({{'i', "Wages", "100"}, {'e', "Rent", "40"}});
    services.messages.answers = {Answer::Ok};
    // One Esc answers the first name prompt, so the list closes before it has an item and its "n"
    // row lands in row 2.
    type({"\x1b"});
    NewDataClick();
    EXPECT_EQ(row(0).ItemName.substr(0, 17), "Budget for March ");
    EXPECT_EQ(name(1), "03-07-2026");
    EXPECT_EQ(row(2).Kind, "n");
    EXPECT_EQ(name(2), "VoidXX");
    EXPECT_EQ(row(3).Kind, " ");
    EXPECT_DOUBLE_EQ(G().ledger.IncomeTotal, 0);
    EXPECT_EQ(MainForm().Text2->text(), "Waiting Beary Patiently");
}

TEST_F(Session, ThreeIncomesThenTwoExpenses)
{
    // These four items fill rows 2 to 5 with the end row in 6, so the new list must clear row 6 as
    // well for it to read blank below.
    setLedger({{'i', "Old", "5"}, {'e', "Gone", "7"}, {'e', "Gone too", "9"}, {'e', "Gone three", "1"}});
    // The first Esc leaves the amount of "Odd jobs" blank; the second, at the fourth name, ends
    // the list.
    type({"Wages\n", "1200\n", "Gift\n", "50.5\n", "Odd jobs\n", "\x1b", "\x1b"});
    NewBudget();
    for (int r : {2, 3, 4})
        EXPECT_EQ(row(r).Kind, "i") << r;
    EXPECT_EQ(row(5).Kind, "n");
    EXPECT_EQ(row(4).Amount, std::string(25, ' '));  // Esc at an amount leaves it blank
    EXPECT_EQ(row(6).Kind, " ");                     // the old items do not reappear
    EXPECT_DOUBLE_EQ(G().ledger.IncomeTotal, 1250.5);
    EXPECT_EQ(row(3).Amount, "    50.5" + std::string(17, ' '));

    // The first expense goes into row 5, over the "n" row. The balance is then 1250.5 - 800.
    type({"Rent\n", "600\n", "Food\n", "200\n", "\x1b"});
    EnterExpenses();
    EXPECT_EQ(row(5).Kind, "e");
    EXPECT_EQ(row(6).Kind, "e");
    EXPECT_EQ(row(7).Kind, "f");
    EXPECT_DOUBLE_EQ(G().ledger.ExpenseTotal, 800);
    EXPECT_DOUBLE_EQ(G().ledger.Balance, 450.5);
}

TEST_F(Session, ExpenseListReplacesFourWithTwo)
{
    setLedger({{'i', "Wages", "100"}, {'e', "A", "1"}, {'e', "B", "2"}, {'e', "C", "3"}, {'e', "D", "4"}});
    // Two expenses and their end row cover rows 3 to 5 of the old 3 to 7. The total of 30 shows
    // that D, still below the new end row, no longer counts.
    type({"X\n", "10\n", "Y\n", "20\n", "\x1b"});
    EnterExpenses();
    EXPECT_EQ(name(3), "X");
    EXPECT_EQ(name(4), "Y");
    EXPECT_EQ(row(5).Kind, "f");
    EXPECT_DOUBLE_EQ(G().ledger.ExpenseTotal, 30);
}

TEST_F(Session, AddExpenseAtEndRowNine)
{
    setLedger({{'i', "W", "100"},
               {'e', "A", "1"},
               {'e', "B", "1"},
               {'e', "C", "1"},
               {'e', "D", "1"},
               {'e', "E", "1"},
               {'e', "F", "1"}});
    // One income and six expenses fill rows 2 to 8. Tea then takes row 9, and the total is six
    // times 1 plus 2.5.
    ASSERT_EQ(EndRow(G().ledger), 9);
    type({"Tea\n", "2.5\n"});
    AddExpense("expense");
    EXPECT_EQ(row(9).Kind, "e");
    EXPECT_EQ(name(9), "Tea");
    EXPECT_EQ(row(10).Kind, "f");
    EXPECT_DOUBLE_EQ(G().ledger.ExpenseTotal, 8.5);
}

TEST_F(Session, AddExpenseAsksInLowerCase)
{
    setLedger({{'i', "W", "100"}});
    QString seen;
    auto* watch = new QTimer(&MainForm());
    // AddExpense does not return until its prompt is answered, so the prompt text has to be read
    // from a timer that fires during the wait.
    QObject::connect(watch, &QTimer::timeout, [&] {
        // Keeps the first text seen while the entry box is open and ignores later ones, such as
        // the idle text.
        if (seen.isEmpty() && MainForm().Text1->isEnabled())
            seen = MainForm().Text2->text();
    });
    watch->start(0);
    type({"\x1b"});
    AddExpense("expense");
    EXPECT_EQ(seen, "Enter Name of expense");
    EXPECT_EQ(row(3).Kind, "f");  // Esc cancels the addition
}

TEST_F(Session, AmountRefusedAtLetterThenRetyped)
{
    setLedger({{'i', "W", "100"}});
    // "12a" carries no Enter: the letter is refused and the entry starts over. Had the 12 stayed
    // in the box, the amount stored would be 1212.5.
    type({"Tea\n", "12a", "12.5\n"});
    AddExpense("expense");
    EXPECT_EQ(row(3).Amount.substr(0, 8), "    12.5");
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0].file.toStdString(), homePath() + "ding.wav");
    EXPECT_FALSE(services.sound.played[0].looped);
}

// An amount beyond the largest one counted is refused as it is typed, like a refused character.
TEST_F(Session, AmountBeyondTheLimitRefusedThenRetyped)
{
    setLedger({{'i', "W", "100"}});
    // The first eleven digits make 10000000000, still within the limit; the twelfth passes it and
    // is refused. The amount typed next is the largest one allowed.
    type({"Lottery\n", "100000000000", "99999999999.99\n"});
    AddExpense("expense");
    EXPECT_EQ(row(3).Amount.substr(0, 14), "99999999999.99");
    EXPECT_EQ(services.sound.played.size(), 1u);
    EXPECT_DOUBLE_EQ(G().ledger.ExpenseTotal, 99999999999.99);
}

TEST_F(Session, ChangeWithEscAtAmountStoresBlank)
{
    setLedger({{'i', "Wages", "100"}, {'e', "Rent", "40"}});
    type({"Rent\n", "\x1b"});
    ChangeItem();
    EXPECT_EQ(row(3).Amount, std::string(25, ' '));
    EXPECT_EQ(name(3), "Rent");
    EXPECT_DOUBLE_EQ(G().ledger.ExpenseTotal, 0);
    ASSERT_EQ(services.sound.played.size(), 1u);  // one refusal for the "VoidXX" left by Esc
    // ChangeItem asks for the sound by its bare name, while AddExpense puts the home folder in
    // front of it.
    EXPECT_EQ(services.sound.played[0].file, "ding.wav");
}

TEST_F(Session, ChangeAsksWithTheRowKind)
{
    setLedger({{'i', "Wages", "100"}, {'e', "Rent", "40"}});
    QString seen;
    auto* watch = new QTimer(&MainForm());
    // The name prompt comes first, so the watch waits for the text that begins "Enter Amount". Its
    // wording can name the kind because the row has been found by then.
    QObject::connect(watch, &QTimer::timeout, [&] {
        if (MainForm().Text2->text().startsWith("Enter Amount"))
            seen = MainForm().Text2->text();
    });
    watch->start(1);
    type({"Wages\n", "150\n"});
    ChangeItem();
    EXPECT_EQ(seen, "Enter Amount of Income To Change");
    EXPECT_DOUBLE_EQ(G().ledger.IncomeTotal, 150);
    EXPECT_TRUE(MainForm().Text1->text().isEmpty());
}

TEST_F(Session, NameInOtherCaseIsNotFound)
{
    setLedger({{'i', "Wages", "100"}, {'e', "Rent", "40"}});
    // Compared before RemoveItem runs, since a removal that finds nothing does change row 100.
    const Ledger before = G().ledger;
    type({"rent\n"});
    ChangeItem();
    EXPECT_EQ(MainForm().Text2->text(), "NoSuch Item!");
    EXPECT_EQ(MainForm().Text1->text(), "rent");
    EXPECT_EQ(G().ledger.Items, before.Items);

    // The first "rent" was used up by ChangeItem, so the removal needs its own.
    type({"rent\n"});
    RemoveItem();
    EXPECT_EQ(row(3).Kind, "e");
    EXPECT_EQ(row(100).Kind, "f");  // the not-found removal writes an end row at the table's end
}

TEST_F(Session, RemoveMovesEndRowUpAndWritesRowNinetyNine)
{
    setLedger({{'i', "W", "100"},
               {'e', "A", "1"},
               {'e', "B", "2"},
               {'e', "C", "3"},
               {'e', "D", "4"},
               {'e', "E", "5"},
               {'e', "F", "6"},
               {'e', "G", "7"}});
    // W and A to G fill rows 2 to 9. Removing C from row 5 brings D there and the end row to 9,
    // and the expenses drop from 28 to 25.
    ASSERT_EQ(EndRow(G().ledger), 10);
    type({"C\n"});
    RemoveItem();
    EXPECT_EQ(name(5), "D");
    EXPECT_EQ(row(9).Kind, "f");
    EXPECT_EQ(row(99).Kind, "f");
    EXPECT_DOUBLE_EQ(G().ledger.ExpenseTotal, 25);
    EXPECT_EQ(MainForm().Text2->text(), "Waiting Beary Patiently");
}

TEST_F(Session, EmptyEnterShowsMessageAndKeepsWaiting)
{
    setLedger({{'i', "W", "100"}});
    // The lone Enter is answered with a message and the same name prompt goes on, so "Tea" is
    // still taken as the name.
    type({"\n", "Tea\n", "3\n"});
    AddExpense("expense");
    ASSERT_GE(services.messages.asked.size(), 1u);
    EXPECT_EQ(services.messages.asked[0].text, "    You didn't enter anything!\r\n\r\nIf You wish to leave this "
                                               "Item blank--\r\n press <ESC> instead of <ENTER>");
    EXPECT_EQ(name(3), "Tea");
}

TEST_F(Session, PictureButtonsStartNothingWhileAPromptWaits)
{
    setLedger({{'i', "W", "100"}});
    // Calls the button's handler directly, without a mouse event, while AddExpense is waiting for
    // the name.
    QTimer::singleShot(5, [] { MainForm().Picture5->handlers().click(); });
    type({"Tea\n", "3\n"});
    // The nested click would otherwise start a second addition inside this one's wait.
    QTimer::singleShot(20, [] {});
    AddExpense("expense");
    EXPECT_EQ(name(3), "Tea");
    // The end row right after Tea shows that one expense was added, and the check below that the
    // queued keys were used up.
    EXPECT_EQ(row(4).Kind, "f");
    EXPECT_TRUE(allTyped());
}

// A stray action while a name prompt waits with text typed: the action is ignored, and the keys that follow still
// go to the entry box, so Esc cancels the entry instead of reaching the main window (where it ends the program).
struct StrayAction {
    // Also becomes the end of the test's name, so it must be unique and hold letters, digits or
    // underscores only.
    const char* name;
    std::function<void()> act;
};

// GoogleTest finds this by argument lookup and prints the name; otherwise it would show the bytes
// of the struct.
void PrintTo(const StrayAction& action, std::ostream* out)
{
    *out << action.name;
}

// Session already brings the GoogleTest base class, so the parameter is added through the
// interface alone; TestWithParam would bring that base in a second time.
class StrayActionDuringPrompt : public Session, public ::testing::WithParamInterface<StrayAction> {};

TEST_P(StrayActionDuringPrompt, LeavesTheFocusInTheEntryBox)
{
    WireMainWindow();
    setLedger({{'i', "W", "100"}});
    // Keys go to the focus widget of the active window, as a person's would.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&MainForm()));
    TextBox* t = MainForm().Text1;
    QWidget* focusBeforeEsc = nullptr;
    QString textBeforeEsc;
    int step = 0;
    QTimer script;
    // Does one step per tick, so the event loop can deal with the effects of one step, a change of
    // focus above all, before the next key is sent.
    QObject::connect(&script, &QTimer::timeout, [&] {
        // Ticks before the prompt opens are not counted as steps.
        if (!t->isEnabled())
            return;
        switch (step++) {
        // Sent to whichever widget has the focus, not to the entry box by name, so that a lost
        // focus shows as a missing letter.
        case 0: QTest::keyClicks(QApplication::focusWidget(), "Te"); break;
        case 1: GetParam().act(); break;
        case 2: QTest::keyClicks(QApplication::focusWidget(), "a"); break;
        default:
            // Read before Esc is sent, because Esc ends the prompt and with it the state to be
            // checked.
            focusBeforeEsc = QApplication::focusWidget();
            textBeforeEsc = t->text();
            script.stop();
            // Esc goes where a person's key would go; should that be the main window, end the wait here instead.
            QTest::keyClick(focusBeforeEsc == t ? focusBeforeEsc : t, Qt::Key_Escape);
        }
    });
    // Must be running before AddExpense is called, as nothing after that call runs until the
    // script has sent its Esc.
    script.start(5);
    AddExpense("expense");

    EXPECT_EQ(focusBeforeEsc, t);
    EXPECT_EQ(textBeforeEsc, "Tea") << "no typed character is lost";
    EXPECT_EQ(row(3).Kind, "f") << "Esc cancels the addition";
    EXPECT_TRUE(services.messages.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Session, StrayActionDuringPrompt,
    ::testing::Values(StrayAction{"ClickOnSave", [] { QTest::mouseClick(MainForm().Picture13, Qt::LeftButton); }},
                      StrayAction{"ClickOnTheWindow",
                                  [] { QTest::mouseClick(&MainForm(), Qt::LeftButton, {}, QPoint(5, 5)); }},
                      StrayAction{"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
                      StrayAction{"FocusTakenByTheProgram", [] { MainForm().setFocus(Qt::OtherFocusReason); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Session, CharacterTheFileCannotHoldIsRefusedAsTyped)
{
    WireEntryBox();  // wired twice, as start-up and a fixture may: still one refusal per character
    setLedger({{'i', "W", "100"}});
    type({"Caf\u00e9 \u20ac\u0141\n", "3\n"});
    AddExpense("expense");
    EXPECT_EQ(name(3), "Caf\xe9 \x80") << "the refused character is left out, the rest kept";
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0].file.toStdString(), homePath() + "ding.wav");
}

TEST_F(Session, PastedTextWithACharacterTheFileCannotHoldIsRefused)
{
    setLedger({{'i', "W", "100"}, {'e', "Rent", "40"}});
    TextBox* t = MainForm().Text1;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (!t->isEnabled())
            return;
        // The timer keeps running through both prompts: the name prompt gets the two inserts and
        // Enter, and the next one gets the amount.
        if (MainForm().Text2->text().startsWith("Enter Name")) {
            t->insert(QString::fromUtf8("Rent \u4e2d"));  // as a paste inserts
            // The name is found only if the refused text left nothing behind; a kept "Rent " would
            // make this "Rent Rent".
            t->insert(QStringLiteral("Rent"));
            QTest::keyClick(t, Qt::Key_Return);
        } else {
            // Stops before typing, so that a later tick cannot enter the amount again.
            script.stop();
            QTest::keyClicks(t, "50");
            QTest::keyClick(t, Qt::Key_Return);
        }
    });
    script.start(5);
    ChangeItem();
    // Rent was 40 and is the one expense, so 50 shows that the change reached it.
    EXPECT_DOUBLE_EQ(G().ledger.ExpenseTotal, 50);
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0].file, "ding.wav");
}

// A pasted name holding a control character (a line feed would put every later row of the saved file out of
// step) is refused whole, with the refusal signal; the name typed again is stored, and the budget written and
// read back keeps its rows in step.
struct PastedControl {
    const char* name;
    char16_t character;
    friend void PrintTo(const PastedControl& p, std::ostream* os) { *os << p.name; }
};
// A separate fixture class, because the cases of a parameterized suite belong to its class and
// take one type of parameter.
class PastedControls : public Session, public ::testing::WithParamInterface<PastedControl> {};

TEST_P(PastedControls, AreRefusedAndTheRowsStayInStep)
{
    setLedger({{'i', "W", "100"}, {'e', "Rent", "40"}});
    TextBox* t = MainForm().Text1;
    // The control character goes in the middle, so both a cut at that character and its silent
    // removal would leave text in the box and be noticed.
    QString pasted = QStringLiteral("Wat");
    pasted += QChar(GetParam().character);
    pasted += QStringLiteral("er");
    bool pastedOnce = false;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (!t->isEnabled() || !MainForm().Text2->text().startsWith("Enter Name"))
            return;
        // Stopped at the first name prompt, so the paste happens once and the amount prompt is
        // left to the queued keys.
        script.stop();
        QGuiApplication::clipboard()->setText(pasted);
        // Goes through the clipboard and the box's own paste, the way a person's paste arrives,
        // not through insert().
        t->paste();
        // True when the box is still empty after the paste, that is, when the text was refused
        // whole.
        pastedOnce = t->text().isEmpty();
        // Queued from inside the wait, after the paste, so that no typed key can reach the box
        // before it.
        type({"Water\n", "5\n"});
    });
    script.start(5);
    AddExpense("expense");
    EXPECT_TRUE(pastedOnce) << "the paste went into the box";
    EXPECT_EQ(name(4), "Water");
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0].file.toStdString(), homePath() + "ding.wav");

    Ledger reloaded;
    // Writes and reads the budget in memory. Rows 0 to 5 are the two headers, W, Rent, Water and
    // the end row, and one stray line end would shift the later ones.
    ASSERT_TRUE(FillLedger(WriteBudget(G().ledger), reloaded).ok());
    for (int r = 0; r <= 5; ++r)
        EXPECT_EQ(reloaded.Items[std::size_t(r)].ItemName, row(r).ItemName) << r;
    RecomputeTotals(reloaded);
    // 40 for Rent and 5 for Water, so the amounts have stayed with their names too.
    EXPECT_DOUBLE_EQ(reloaded.ExpenseTotal, 45);
}

INSTANTIATE_TEST_SUITE_P(Session, PastedControls,
                         ::testing::Values(PastedControl{"LineFeed", u'\n'}, PastedControl{"CarriageReturn", u'\r'},
                                           PastedControl{"Tab", u'\t'}, PastedControl{"StartOfHeading", u'\x01'},
                                           PastedControl{"Bell", u'\a'}, PastedControl{"Escape", u'\x1b'},
                                           PastedControl{"Delete", u'\x7f'}, PastedControl{"NextLine", u'\u0085'}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys pressed while a name is asked for. Hot keys (Alt+Y, Alt+L, Alt+M) do nothing then, and type no letter;
// a typed control character gets the refusal signal a pasted one gets and leaves the box as it was; the editing
// keys and Ctrl shortcuts whose text is a control character stay the box's.
struct KeyInAQuestion {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The text the key event carries, given apart from the key code; 0 would mean an event without
    // text.
    char16_t character;
    const char* boxAfter;  // the box held "Wat" before the key
    // Whether the refusal sound is expected. A suppressed hot key also leaves the box unchanged,
    // but silently.
    bool refused;
    friend void PrintTo(const KeyInAQuestion& k, std::ostream* os) { *os << k.name; }
};
class KeysInAQuestion : public Session, public ::testing::WithParamInterface<KeyInAQuestion> {};

TEST_P(KeysInAQuestion, DoWhatTheyShould)
{
    const KeyInAQuestion& k = GetParam();
    // Without the hot keys in place the Alt cases would have nothing to hold back and would prove
    // nothing.
    WireHotKeys();
    setLedger({{'i', "W", "100"}, {'e', "Rent", "40"}});
    TextBox* t = MainForm().Text1;
    QString after;
    bool yearShown = false;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (!t->isEnabled() || !MainForm().Text2->text().startsWith("Enter Name"))
            return;
        script.stop();
        TypeText(t, QStringLiteral("Wat"));
        const QString text = k.character ? QString(QChar(k.character)) : QString();
        // Built by hand so that key and text can be combined freely: the Delete key and a bare
        // \x7f carry the same text and must be treated differently.
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, text);
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, text);
        // sendEvent delivers the key before it returns, so the box and the other window can be
        // read right after the release.
        QApplication::sendEvent(t, &press);
        QApplication::sendEvent(t, &release);
        after = t->text();
        yearShown = SecondForm().isVisible();
        // Empties the box so that the queued name is stored as "Water" and not joined to what the
        // key left.
        t->clear();
        type({"Water\n", "5\n"});
    });
    script.start(5);
    AddExpense("expense");
    EXPECT_EQ(after, k.boxAfter);
    EXPECT_FALSE(yearShown);
    EXPECT_TRUE(services.launcher.started.empty()) << "no document opened";
    EXPECT_TRUE(services.messages.asked.empty()) << "nor looked for";
    EXPECT_EQ(services.sound.played.size(), k.refused ? 1u : 0u);
    EXPECT_EQ(name(4), "Water");
}

// Some cases come in pairs with the same text: \x01 alone is refused but with Ctrl+A is not, and
// \x7f alone is refused but from the Delete key is not. That key leaves "Wat" whole because the
// cursor is at the end, with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Session, KeysInAQuestion,
    ::testing::Values(KeyInAQuestion{"AltY", Qt::Key_Y, Qt::AltModifier, u'y', "Wat", false},
                      KeyInAQuestion{"AltL", Qt::Key_L, Qt::AltModifier, u'l', "Wat", false},
                      KeyInAQuestion{"AltM", Qt::Key_M, Qt::AltModifier, u'm', "Wat", false},
                      KeyInAQuestion{"ShiftAltM", Qt::Key_M, Qt::AltModifier | Qt::ShiftModifier, u'M', "Wat", false},
                      KeyInAQuestion{"StartOfHeading", 0, Qt::NoModifier, u'\x01', "Wat", true},
                      KeyInAQuestion{"DeleteCharacter", 0, Qt::NoModifier, u'\x7f', "Wat", true},
                      KeyInAQuestion{"NextLine", 0, Qt::NoModifier, u'\u0085', "Wat", true},
                      KeyInAQuestion{"C1Control", Qt::Key_unknown, Qt::NoModifier, u'\u009b', "Wat", true},
                      KeyInAQuestion{"Backspace", Qt::Key_Backspace, Qt::NoModifier, u'\b', "Wa", false},
                      KeyInAQuestion{"DeleteKey", Qt::Key_Delete, Qt::NoModifier, u'\x7f', "Wat", false},
                      KeyInAQuestion{"CtrlA", Qt::Key_A, Qt::ControlModifier, u'\x01', "Wat", false},
                      KeyInAQuestion{"PlainY", Qt::Key_Y, Qt::NoModifier, u'y', "Waty", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Session, FullBudgetRefusesOneMoreExpense)
{
    Ledger& l = G().ledger;
    StartNewBudget(l, "March", "03-07-2026");
    // Fills rows 2 to 99 with 98 expenses of 1 each, so the end row has to take row 100.
    for (int r = 2; r <= 99; ++r)
        SetItemRow(l.Items[std::size_t(r)], 'e', "Item " + std::to_string(r), "1");
    SetVoidRow(l.Items[100], 'f');
    RecomputeTotals(l);
    // No keys are queued: the refusal has to come before a name is asked for.
    AddExpense("expense");
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_TRUE(services.messages.asked[0].text.startsWith("The budget is full"));
    EXPECT_EQ(row(100).Kind, "f");
    EXPECT_DOUBLE_EQ(l.ExpenseTotal, 98);
}

}  // namespace
}  // namespace klunk::test

namespace klunk::test {
namespace {

TEST(EntryRules, AmountCharactersAreDigitsAndPointsOnly)
{
    EXPECT_TRUE(AmountCharactersOk("12.5"));
    EXPECT_TRUE(AmountCharactersOk("7.5.1"));  // two points pass the check; the value reads 7.5
    EXPECT_FALSE(AmountCharactersOk("12a"));
    EXPECT_FALSE(AmountCharactersOk(" 1"));  // an amount never starts with a blank
    EXPECT_FALSE(AmountCharactersOk("-3"));
    // An Arabic-Indic digit, which a Unicode digit test would accept; the check must go by the ten
    // ASCII digits.
    EXPECT_FALSE(AmountCharactersOk(QString::fromUtf8("\u0661")));  // a digit, but not one the file can hold
}

TEST(EntryRules, AmountsUpToTheLargestCountedPass)
{
    // The value rounded to cents decides, not the length: 99999999999.994 rounds down to the
    // limit, .995 rounds up past it, and eighteen digits that are mostly leading zeros are just 1.
    const std::pair<const char*, bool> cases[] = {
        {"99999999999.99", true},
        {"99999999999.994", true},
        {"000000000000000001", true},
        {"99999999999.995", false},
        {"100000000000", false},
        {"99999999999999999999", false},
        {"12a", false},
    };
    for (const auto& [text, ok] : cases)
        EXPECT_EQ(AmountEntryOk(text), ok) << text;
}

TEST(EntryRules, TypedTextBecomesSingleByteText)
{
    EXPECT_EQ(ToLedgerText(QString::fromUtf8("Caf\u00e9")), "Caf\xe9");
    // The conversion gives a question mark and no error, so a character without a byte has to be
    // refused in the entry box, before the text gets here.
    EXPECT_EQ(ToLedgerText(QString::fromUtf8("Tea \u2615")), "Tea ?");
}

}  // namespace
}  // namespace klunk::test
