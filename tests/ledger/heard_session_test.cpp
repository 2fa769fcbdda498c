// What a screen reader hears while the ledger is edited: each question as it comes, each refusal, each result.
// Heard means told through the accessibility layer as a notification coming into view with the words as its name,
// the one event Orca speaks from a Qt 6.4 program whatever holds the focus (tests/desktop/speech.sh hears it).

#include "platform/access.h"
#include "tests/ledger/session_fixture.h"

#include <QAccessible>
#include <QStringList>

namespace klunk::test {
namespace {

// The words of every notification that comes into view, in order. Qt turns a widget's coming into view into the
// accessibility event a screen reader hears (offscreen there is no accessibility bus to watch): the test watches
// the widgets come into view.
QStringList g_heard;

class NotificationWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (a && a->role() == QAccessible::Notification)
                g_heard << a->text(QAccessible::Name);
        }
        return false;
    }
};

class Heard : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        g_heard.clear();
        qApp->installEventFilter(&m_watch);
        setLedger({{'i', "Wages", "100"}, {'e', "Rent", "40"}});
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&m_watch);
        SessionFixture::TearDown();
    }

private:
    NotificationWatch m_watch;
};

struct HeardCase {
    const char* label;
    std::vector<const char*> typed;
    void (*run)();
    QStringList heard;
};

class HeardEditing : public Heard, public ::testing::WithParamInterface<HeardCase> {};

TEST_P(HeardEditing, EachQuestionAndResultInTurn)
{
    const HeardCase& c = GetParam();
    for (const char* entry : c.typed)
        type({entry});
    c.run();
    EXPECT_TRUE(allTyped());
    EXPECT_EQ(g_heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeardEditing,
    ::testing::Values(
        HeardCase{"added",
                  {"Milk\n", "2.5\n"},
                  [] { AddExpense("expense"); },
                  {"Enter Name of expense", "Enter Amount of expense", "Milk added, 2.50"}},
        // Esc at the amount gives the refusal signal, as it shows, and the item without an amount.
        HeardCase{"added_without_amount",
                  {"Milk\n", "\x1b"},
                  [] { AddExpense("expense"); },
                  {"Enter Name of expense", "Enter Amount of expense", "Refused, amount cleared", "Milk added"}},
        HeardCase{"left_out", {"\x1b"}, [] { AddExpense("expense"); }, {"Enter Name of expense"}},
        HeardCase{"changed",
                  {"Rent\n", "1234.5\n"},
                  ChangeItem,
                  {"Enter Name of Item to Change", "Enter Amount of Expense To Change", "Rent changed, 1,234.50"}},
        HeardCase{"no_such_item", {"Bread\n"}, ChangeItem, {"Enter Name of Item to Change", "NoSuch Item!"}},
        HeardCase{"removed", {"Rent\n"}, RemoveItem, {"Enter Name of Item to Remove", "Rent removed"}},
        HeardCase{"nothing_removed",
                  {"Bread\n"},
                  RemoveItem,
                  {"Enter Name of Item to Remove", "Nothing removed: no item is called Bread"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Heard, ARefusedCharacterIsHeardAsARefusalAndNeverStandsInTheBox)
{
    QStringList boxHeld;
    QObject::connect(MainForm().Text1, &QLineEdit::textChanged, [&boxHeld](const QString& t) { boxHeld << t; });
    // "2x" without Enter: the x is refused and the amount thrown away; then the amount again.
    type({"Milk\n", "2x", "3\n"});
    AddExpense("expense");
    EXPECT_EQ(g_heard, (QStringList{"Enter Name of expense", "Enter Amount of expense", "Refused, amount cleared",
                                    "Milk added, 3.00"}));
    for (const QString& t : boxHeld)
        EXPECT_FALSE(t.contains('x')) << t.toStdString();
    EXPECT_EQ(name(4), "Milk");
}

TEST_F(Heard, TheEntryBoxKeepsItsQuestionAsItsName)
{
    type({"Milk\n", "2\n"});
    QStringList names;
    QObject::connect(MainForm().Text2, &QLineEdit::textChanged, [&names](const QString&) {
        names << QAccessible::queryAccessibleInterface(MainForm().Text1)->text(QAccessible::Name);
    });
    AddExpense("expense");
    EXPECT_TRUE(names.contains("Enter Name of expense"));
    EXPECT_TRUE(names.contains("Enter Amount of expense"));
}

TEST_F(Heard, TheNotificationShowsNothingAndTakesNoFocusOrClick)
{
    QWidget* before = QApplication::focusWidget();
    Announce(QStringLiteral("Milk added, 2.50"));
    ASSERT_EQ(g_heard, QStringList{"Milk added, 2.50"});
    EXPECT_EQ(LastAnnounced(), "Milk added, 2.50");
    EXPECT_EQ(QApplication::focusWidget(), before);
    // The same words again are heard again.
    Announce(QStringLiteral("Milk added, 2.50"));
    EXPECT_EQ(g_heard.size(), 2);
    for (QWidget* w : MainForm().findChildren<QWidget*>()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        if (a && a->role() == QAccessible::Notification) {
            EXPECT_LE(w->width() * w->height(), 1);
            EXPECT_TRUE(w->testAttribute(Qt::WA_TransparentForMouseEvents));
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
        }
    }
}

}  // namespace
}  // namespace klunk::test
