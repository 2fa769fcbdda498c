// The main screen and the month menu for a person without a mouse or without eyes: what the accessibility
// tree names, where Tab goes, what Space and Return press, when the focus mark shows, and that a press from
// the keyboard or a screen reader does exactly what a click does.

#include "platform/access.h"
#include "shell/gui/main_screen.h"
#include "shell/gui/startup.h"
#include "tests/shell/shell_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace klunk::test {
namespace {

// Qt owns and caches the returned interface, so nobody here deletes it. The helpers below use it
// without a null test, so the widget passed in must be alive.
QAccessibleInterface* Access(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

QString NameOf(QWidget* w)
{
    return Access(w)->text(QAccessible::Name);
}

// An interface need not have an action interface at all, so the pointer is tested before the
// action names are read. Either lack gives false, which is what a disabled button is held to.
bool Presses(QWidget* w)
{
    QAccessibleActionInterface* actions = Access(w)->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

// Brings up the wired main window, active and with the focus on itself, so that each test starts
// its key presses from the same place. Keys go through key(), and readingOrder() is the one list
// that the Tab tests and the month menu fixture share.
class Accessibility : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        WireMainWindow();
        ShowControls();
        EnableControls();
        Form1& f = MainForm();
        f.Image1->show();
        f.Text1->show();
        f.Text2->show();
        f.showCovering();
        QApplication::setActiveWindow(&f);
        // Focus and key events depend on an active window, so the set-up waits for the activation
        // instead of assuming it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // The focus starts on the window and not on a control, so the first Tab lands on the first
        // picture button. The Tab loops below count on that.
        f.setFocus();
        // A fresh start: nobody has moved about with the keyboard yet.
        QTest::mousePress(&f, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // The target is looked up anew for each key, so a run of calls follows the focus as it moves.
    // With no focus widget the assertion fails and leaves this helper, but the calling test goes
    // on.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k, m);
    }
    // The controls of the main screen in reading order: the button bar, About, Show, Files, the calculator
    // and the sound switch, one stop, whose two buttons the arrow keys go between.
    static std::vector<QWidget*> readingOrder()
    {
        Form1& f = MainForm();
        const auto bar = f.pictureButtons();
        std::vector<QWidget*> order(bar.begin(), bar.end());
        // Sndon stands for the pair and off is left out, although off is the checked one at the
        // start. A new control with its own Tab stop has to be added here in its place, or the Tab
        // tests fail.
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.AniPushButton1, f.AniPushButton3, f.AniPushButton2, f.Image1, f.Sndon})
            order.push_back(w);
        return order;
    }
};

struct NameCase {
    const char* name;
    // A function rather than a pointer, because the parameter list is built before any SetUp has
    // run. The control is looked up inside the test.
    std::function<QWidget*()> control;
    const char* accessibleName;
    QAccessible::Role role;
    const char* toolTip;  // null: none asked for
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second testing::Test base.
class ControlName : public Accessibility, public ::testing::WithParamInterface<NameCase> {};

// Name and role are compared in each case. The press action, the description and the focusable
// state are asked of the Button role alone, so the radio buttons, the group, the status box and
// the aquarium skip that part.
TEST_P(ControlName, IsNamedAndOffersItsAction)
{
    QWidget* w = GetParam().control();
    EXPECT_EQ(NameOf(w), QString::fromUtf8(GetParam().accessibleName));
    EXPECT_EQ(Access(w)->role(), GetParam().role);
    if (GetParam().toolTip) {
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(GetParam().toolTip));
    }
    if (GetParam().role == QAccessible::Button) {
        EXPECT_TRUE(Presses(w));
        EXPECT_FALSE(Access(w)->text(QAccessible::Description).isEmpty());
        EXPECT_TRUE(Access(w)->state().focusable);
    }
}

// There is no range check: i must be an index into pictureButtons(). The cases below use 0 to 8.
QWidget* Bar(int i)
{
    return MainForm().pictureButtons()[std::size_t(i)];
}

// The first string of a case becomes the end of the test's name, so it has to be unique in this
// list and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    MainScreen, ControlName,
    ::testing::Values(
        NameCase{"add", [] { return Bar(0); }, "One more expense", QAccessible::Button, "One more expense"},
        NameCase{"change", [] { return Bar(1); }, "Change an amount", QAccessible::Button, "Change an amount"},
        NameCase{"list", [] { return Bar(2); }, "List on screen", QAccessible::Button, "List on screen"},
        NameCase{"expense_list", [] { return Bar(3); }, "Enter the expense list", QAccessible::Button,
                 "Enter the expense list"},
        NameCase{"graph", [] { return Bar(4); }, "Pie graph", QAccessible::Button, "Pie graph"},
        NameCase{"new", [] { return Bar(5); }, "New budget", QAccessible::Button, "New budget"},
        NameCase{"print", [] { return Bar(6); }, "Print", QAccessible::Button, "Print"},
        NameCase{"remove", [] { return Bar(7); }, "Remove an item", QAccessible::Button, "Remove an item"},
        NameCase{"save", [] { return Bar(8); }, "Save", QAccessible::Button, "Save"},
        NameCase{"about", [] { return MainForm().AniPushButton1; }, "About", QAccessible::Button, "About"},
        NameCase{"show", [] { return MainForm().AniPushButton3; }, "Show", QAccessible::Button, "Show"},
        NameCase{"files", [] { return MainForm().AniPushButton2; }, "Files", QAccessible::Button, "Files"},
        NameCase{"calculator", [] { return MainForm().Image1; }, "Calculator", QAccessible::Button, "Calculator"},
        NameCase{"sounds", [] { return MainForm().SoundGroup; }, "Sounds", QAccessible::Grouping, nullptr},
        NameCase{"sound_on", [] { return MainForm().Sndon; }, "on", QAccessible::RadioButton, "Sounds on"},
        NameCase{"sound_off", [] { return MainForm().off; }, "off", QAccessible::RadioButton, "Sounds off"},
        NameCase{"status", [] { return MainForm().Text2; }, "Status", QAccessible::EditableText, nullptr},
        NameCase{"aquarium", [] { return MainForm().Picture3; }, "Aquarium", QAccessible::Animation,
                 "Aquarium and tricycle"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Accessibility, TheSoundSwitchIsOneGroupAndKeepsItsPlaces)
{
    Form1& f = MainForm();
    QAccessibleInterface* group = Access(f.SoundGroup);
    QStringList parts;
    for (int i = 0; i < group->childCount(); ++i)
        parts << group->child(i)->text(QAccessible::Name);
    // The label counts as a child of the group and is read with its two leading spaces, while the
    // group's own name is plain "Sounds".
    EXPECT_EQ(parts, (QStringList{"  Sounds", "on", "off"}));
    // Where the design puts them in the design area.
    QWidget* area = f.designArea();
    // mapTo gives the place within the design area whatever parents lie between, so regrouping the
    // controls must not shift them. The numbers fit together: on starts at 184 and is 48 wide, so
    // off starts at 232, and both together are as wide as the label's 96.
    EXPECT_EQ(QRect(f.Label1->mapTo(area, QPoint(0, 0)), f.Label1->size()), QRect(184, 392, 96, 17));
    EXPECT_EQ(QRect(f.Sndon->mapTo(area, QPoint(0, 0)), f.Sndon->size()), QRect(184, 408, 48, 13));
    EXPECT_EQ(QRect(f.off->mapTo(area, QPoint(0, 0)), f.off->size()), QRect(232, 408, 48, 13));
}

// That the new name is announced is seen through the accessibility bus (accessibility_session.py).
TEST_F(Accessibility, TheEntryBoxIsNamedByItsQuestion)
{
    Form1& f = MainForm();
    EXPECT_EQ(NameOf(f.Text1), "Entry");
    // A question can arrive through SetStatus or by a text set straight into Text2, and the name
    // must follow both. Renaming the box inside SetStatus alone would pass this step and fail the
    // last one.
    SetStatus("Enter Name of expense", colours::Black);
    EXPECT_EQ(NameOf(f.Text1), "Enter Name of expense");
    f.Text2->setText("Enter Amount of expense");  // the amount question is set straight into the box
    EXPECT_EQ(NameOf(f.Text1), "Enter Amount of expense");
}

TEST_F(Accessibility, TabAndShiftTabGoThroughTheControlsInReadingOrder)
{
    const std::vector<QWidget*> order = readingOrder();
    for (QWidget* expected : order) {
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << NameOf(expected).toStdString();
    }
    // The walk out ended on the last control, which still has the focus. The way back therefore
    // starts one before it and takes one step fewer.
    for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), *it) << NameOf(*it).toStdString();
    }
}

TEST_F(Accessibility, SpaceAndReturnPressTheFocusedButtonAsAClickDoes)
{
    Form1& f = MainForm();
    // Reading a missing key of the map yields 0, so a button that was never pressed shows up as 0
    // against the expected 2.
    std::map<QWidget*, int> pressed;
    // The real handlers are replaced by counters, so a press is counted without running the
    // button's command. The picture buttons and Image1 keep theirs in handlers(), the
    // AniPushButtons in clicked.
    for (CanvasWidget* b : f.pictureButtons())
        b->handlers().click = [&pressed, b] { ++pressed[b]; };
    f.Image1->handlers().click = [&pressed, &f] { ++pressed[f.Image1]; };
    for (AniPushButton* b : {f.AniPushButton1, f.AniPushButton2, f.AniPushButton3})
        b->clicked = [&pressed, b] { ++pressed[b]; };

    for (QWidget* w : readingOrder()) {
        key(Qt::Key_Tab);
        // The Tab before this line is still needed to keep the walk in step with the list. The
        // switch has its own test, since its keys select instead of calling a click handler.
        if (w == f.Sndon)
            continue;
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        // One press comes from Space and one from Return, so a key that does nothing leaves 1 and
        // a key that fires twice gives 3.
        EXPECT_EQ(pressed[w], 2) << NameOf(w).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w) << "the focus stays for the next key";
    }
    // A held key does not press again and again.
    QTest::keyEvent(QTest::Press, f.Image1, Qt::Key_Space, Qt::NoModifier);
    // The last argument marks the event as an auto-repeat. Image1 stood at 2 after the loop and
    // the first key press made it 3, so the repeat has to add nothing.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(f.Image1, &repeat);
    EXPECT_EQ(pressed[f.Image1], 3);
}

TEST_F(Accessibility, ArrowsReturnAndSpaceWorkTheSoundSwitch)
{
    Form1& f = MainForm();
    ASSERT_TRUE(f.off->isChecked());
    // The focus is put on the unchecked button on purpose: off is checked, so Right moves the
    // focus to the button that is already selected, and Left then has to change the selection as
    // well.
    f.Sndon->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Right);
    EXPECT_TRUE(f.off->hasFocus());
    EXPECT_TRUE(f.off->isChecked());
    key(Qt::Key_Left);
    EXPECT_TRUE(f.Sndon->hasFocus());
    EXPECT_TRUE(f.Sndon->isChecked()) << "the arrows select as they go, as in any switch";
    // setChecked changes the selection but leaves the focus on Sndon. Return thus falls on a
    // focused, unchecked button and has to check it. The Space step below does the same from the
    // other side.
    f.off->setChecked(true);
    key(Qt::Key_Return);
    EXPECT_TRUE(f.Sndon->isChecked());
    f.off->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_TRUE(f.off->isChecked());
}

TEST_F(Accessibility, AScreenReadersPressIsAClick)
{
    Form1& f = MainForm();
    int pressed = 0;
    f.Picture9->handlers().click = [&pressed] { ++pressed; };
    // The action only posts the press, so the count is read twice: 0 straight after the call and 1
    // once the event loop has run.
    Access(f.Picture9)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pressed, 0) << "queued: the screen reader's call returns first";
    QCoreApplication::processEvents();
    EXPECT_EQ(pressed, 1);
    // A disabled button offers nothing and does nothing.
    f.Picture9->setEnabled(false);
    EXPECT_FALSE(Presses(f.Picture9));
}

TEST_F(Accessibility, TheFocusMarkShowsOnlyWhileTheKeyboardMovesTheFocus)
{
    Form1& f = MainForm();
    CanvasWidget* b = f.Picture5;
    // This picture without a mark is the reference for the later comparisons, so it is taken
    // before any key or click.
    const QImage plain = b->grab().toImage();

    // A click presses, but takes no focus and shows no mark.
    b->handlers().click = [] {};
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(b->hasFocus());
    EXPECT_EQ(b->grab().toImage(), plain);

    key(Qt::Key_Tab);
    ASSERT_TRUE(b->hasFocus());
    const QImage marked = b->grab().toImage();
    EXPECT_NE(marked, plain);
    // The square compared covers pixels 8 to 23 both ways. A mark drawn further in than 8 pixels
    // from the top or left would change it and fail here.
    EXPECT_EQ(marked.copy(8, 8, 16, 16), plain.copy(8, 8, 16, 16)) << "the mark is a ring at the edge";

    // Back to the mouse: the mark goes.
    QTest::mousePress(&f, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b->grab().toImage(), plain);
    // And a focus that comes back to the button without a Tab shows none either.
    b->setFocus(Qt::TabFocusReason);
    // The focus reason says Tab, yet no key came after the mouse press. The mark has to go by the
    // last real input and not by the reason given to setFocus.
    EXPECT_EQ(b->grab().toImage(), plain);
}

TEST_F(Accessibility, AnEndedEntryLeavesTheFocusOnTheWindowNotOnAButton)
{
    // Otherwise a second Return after an entry would press whatever button the focus fell on.
    Form1& f = MainForm();
    f.Text1->setEnabled(true);
    f.Text1->setFocus();
    f.Text1->setText("Milk");
    key(Qt::Key_Return);
    // Qt moves the focus on to the next widget when the focused one is disabled. Ending the entry
    // disables Text1, so the focus has to be put on the window expressly.
    EXPECT_FALSE(f.Text1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &f);
}

// The month menu, as the start-up chooser and the save chooser show it.
class MonthMenuAccess : public Accessibility {
protected:
    // The order matters: the window must stand before the controls can be hidden, and the menu is
    // listening and drawn before its places are laid over it. Creating the places also moves the
    // focus to January, where the key tests begin.
    void SetUp() override
    {
        Accessibility::SetUp();
        for (QWidget* w : readingOrder())
            w->hide();
        ListenForMonthPick();
        DrawMonthMenu(true);
        m_places.emplace();
    }
    // The places go first, while the window they were put on is still set up.
    void TearDown() override
    {
        m_places.reset();
        Accessibility::TearDown();
    }
    // Finds the group by its accessible name among the visible widgets. Null means that no menu is
    // open, which one test below expects.
    static QWidget* menuGroup()
    {
        for (QWidget* w : MainForm().findChildren<QWidget*>())
            if (w->isVisible() && w->accessibleName() == "File for Month of..?")
                return w;
        return nullptr;
    }
    // Held as an optional so that a test can close the menu with reset() and open it again with
    // emplace() in its own body.
    std::optional<MonthMenuPlaces> m_places;
};

TEST_F(MonthMenuAccess, EachPlaceIsNamedInReadingOrder)
{
    QWidget* group = menuGroup();
    ASSERT_NE(group, nullptr);
    QAccessibleInterface* menu = Access(group);
    EXPECT_EQ(menu->role(), QAccessible::Grouping);
    QStringList names;
    for (int i = 0; i < menu->childCount(); ++i) {
        names << menu->child(i)->text(QAccessible::Name);
        EXPECT_EQ(menu->child(i)->role(), QAccessible::Button);
    }
    // Reading order goes across the rows, not down the columns: January and July share the first
    // row, February and August the second. The last two names are the halves of the seventh row.
    EXPECT_EQ(names, (QStringList{"January", "July", "February", "August", "March", "September", "April", "October",
                                  "May", "November", "June", "December", "Default, monthly or spend-down",
                                  "Default file fenwix.dat"}));
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), "January") << "the menu takes the keys at once";
}

TEST_F(MonthMenuAccess, EachPlaceLiesOnItsClickAreaAndPicksWhatAClickThereDoes)
{
    Form1& f = MainForm();
    // The hit test needs the width of a menu row as the canvas measures it, and the first row's
    // text supplies it.
    const double rowWidth = f.canvas().textWidth(QString::fromLatin1(kMenuRows[0].data()));
    QWidget* group = menuGroup();
    ASSERT_NE(group, nullptr);
    for (QWidget* place : group->findChildren<QWidget*>()) {
        const QRect r(place->mapTo(&f, QPoint(0, 0)), place->size());
        const int top = f.designOrigin().y();  // the menu stands in the design's area
        const auto atCentre = HitMonthMenu(r.center().x(), r.center().y() - top, f.width(), rowWidth);
        ASSERT_TRUE(atCentre.has_value()) << place->accessibleName().toStdString();
        // QRect's corners are the outermost pixels inside the rectangle. If all four give the code
        // of the centre, the place does not reach into a neighbour's click area.
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            const auto pick = HitMonthMenu(corner.x(), corner.y() - top, f.width(), rowWidth);
            ASSERT_TRUE(pick.has_value()) << place->accessibleName().toStdString();
            EXPECT_EQ(pick->code, atCentre->code);
        }
        // Return on the place and a click there leave the same pick.
        services.messages.answers = {Answer::Yes};
        // The wait is armed and the answer set again for each place, because the loop makes one
        // full pick per round.
        ListenForMonthPick();
        place->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        EXPECT_EQ(MonthPick(), atCentre->code);
        EXPECT_EQ(G().MonthName, atCentre->monthName);
    }
}

struct KeysCase {
    const char* name;
    std::vector<Qt::Key> keys;
    const char* code;
};

// Each case starts with the menu open and the focus on January, as the base fixture leaves it.
class MonthMenuKeys : public MonthMenuAccess, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(MonthMenuKeys, ArrowsMoveAndReturnPicks)
{
    services.messages.answers = {Answer::Yes};
    for (Qt::Key k : GetParam().keys)
        key(k);
    EXPECT_EQ(MonthPick(), GetParam().code);
    ASSERT_EQ(services.messages.asked.size(), 1u) << "the confirmation, as after a click";
    EXPECT_EQ(services.messages.asked[0].text, QString::fromLatin1(ConfirmText(GetParam().code)));
}

using K = std::vector<Qt::Key>;
// The grid is seven rows by two columns, six rows of months and one of defaults. In down_wraps,
// six steps down from January reach the default row, the seventh wraps to January and the eighth
// gives February. Tab goes across instead: January, July, February. Up from January wraps to the
// left half of the default row, "dat", and Right from there gives "fenwix.dat".
INSTANTIATE_TEST_SUITE_P(
    Menu, MonthMenuKeys,
    ::testing::Values(KeysCase{"return_at_once", K{Qt::Key_Return}, "jan"}, KeysCase{"space", K{Qt::Key_Space}, "jan"},
                      KeysCase{"down", K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "mar"},
                      KeysCase{"right", K{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, "aug"},
                      KeysCase{"right_twice_is_left", K{Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}, "jan"},
                      KeysCase{"up_wraps_to_default", K{Qt::Key_Up, Qt::Key_Return}, "dat"},
                      KeysCase{"default_right_half", K{Qt::Key_Up, Qt::Key_Right, Qt::Key_Return}, "fenwix.dat"},
                      KeysCase{"down_wraps",
                               K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                 Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
                               "feb"},
                      KeysCase{"tab_reads_on", K{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, "feb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonthMenuAccess, AClickStillPicksAndTheMenuDrawsNothingForIt)
{
    Form1& f = MainForm();
    // The ring shows from the start; the click takes it away, leaving the menu as drawn.
    m_places.reset();
    // Taken with the places removed, so it shows the bare menu that the last check compares with.
    const QImage before = f.grab().toImage();
    m_places.emplace();
    EXPECT_NE(f.grab().toImage(), before) << "the ring shows as the menu opens";
    services.messages.answers = {Answer::Yes};
    const double rowWidth = f.canvas().textWidth(QString::fromLatin1(kMenuRows[0].data()));
    // The row is centred in the window, so its right half begins at the middle and has its own
    // centre a quarter of the row further on: in a window 640 wide with a row of 200, x is 320 +
    // 50 = 370. MenuRowTop counts from the design's origin, which is added to get window
    // coordinates.
    const QPoint julyCentre(int(f.width() / 2.0 + rowWidth / 4), int(MenuRowTop(0) + 8) + f.designOrigin().y());
    QTest::mouseClick(&f, Qt::LeftButton, {}, julyCentre);  // the places let the click through
    EXPECT_EQ(MonthPick(), "jul");
    EXPECT_EQ(f.grab().toImage(), before) << "a mouse user sees the menu as drawn";
}

// A click on the menu, on a month or beside the rows, leaves the keys with the menu: the arrows go on at once.
TEST_F(MonthMenuAccess, AClickLeavesTheKeysWithTheMenu)
{
    Form1& f = MainForm();
    const double rowWidth = f.canvas().textWidth(QString::fromLatin1(kMenuRows[0].data()));
    const QPoint julyCentre(int(f.width() / 2.0 + rowWidth / 4), int(MenuRowTop(0) + 8) + f.designOrigin().y());
    // The first point lies beside the rows, the second on July, where the question is answered No.
    // The second round starts from where the first round's Down left the focus, so the name is
    // read afresh each time.
    for (const QPoint at : {QPoint(5, 5), julyCentre}) {
        const QString before = QApplication::focusWidget()->accessibleName();
        ListenForMonthPick();
        services.messages.answers = {Answer::No};
        QTest::mouseClick(&f, Qt::LeftButton, {}, at);
        ListenForMonthPick();
        ASSERT_EQ(QApplication::focusWidget()->accessibleName(), before) << "the click took the keys from the menu";
        key(Qt::Key_Down);
        EXPECT_NE(QApplication::focusWidget()->accessibleName(), before) << "the arrow moved on the menu";
    }
}

TEST_F(MonthMenuAccess, TheHighlightShowsOnceTheArrowsMove)
{
    Form1& f = MainForm();
    // The ring is already showing when the menu opens, so the two pictures differ by where it
    // stands.
    const QImage before = f.grab().toImage();
    key(Qt::Key_Down);
    const QImage after = f.grab().toImage();
    EXPECT_NE(after, before);
    m_places.reset();
    EXPECT_EQ(menuGroup(), nullptr) << "gone with the wait";
}

TEST_F(MonthMenuAccess, KeysTheMenuDoesNotTakeReachTheWindow)
{
    services.messages.answers = {Answer::No};
    int windowKeys = 0;
    // Replaces the window's own key handler, so the keys are counted and nothing else is done with
    // them. Each match adds 1, and Alt+L and Escape together give 2.
    MainForm().handlers().key = [&windowKeys](QKeyEvent* e) {
        windowKeys += e->key() == Qt::Key_L || e->key() == Qt::Key_Escape;
    };
    key(Qt::Key_L, Qt::AltModifier);
    key(Qt::Key_Escape);
    EXPECT_EQ(windowKeys, 2);
    // Passing the keys on must not end the wait for a month.
    EXPECT_TRUE(MonthMenuListens());
}

}  // namespace
}  // namespace klunk::test
