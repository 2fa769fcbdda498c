// The main window's keys and the calculator, through the real widgets: which program starts with which
// arguments, what is said when something is missing, the help viewer, and Esc with unsaved changes.

#include "platform/events.h"
#include "platform/outside_programs.h"
#include "platform/window_box.h"
#include "shell/gui/help_viewer.h"
#include "shell/gui/hot_keys.h"
#include "shell/gui/startup.h"
#include "tests/shell/shell_fixture.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace klunk::test {
namespace {

class HotKeys : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        WireMainWindow();
        useHome(home.path() + "/");
        services.launcher.installed = {"abiword", "galculator"};
        MainForm().showCovering();
        MainForm().Image1->show();
        MainForm().setFocus();
    }
    // Makes `folder` the home folder, with both documents and the help in it.
    void useHome(const QString& folder)
    {
        QDir().mkpath(folder);
        for (const char* name : {"license.doc", "manual.doc", "klunk.hlp"})
            QFile::copy(QStringLiteral(KLUNK_SOURCE_DIR "/resources/data/") + name, folder + name);
        G().HomePath = folder.toStdString();
        G().HelpFile = G().HomePath + "klunk.hlp";
    }
    // Esc through the main window's own handler; the program's end comes back as ProgramEnded.
    void pressEsc()
    {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        MainForm().handlers().key(&esc);
    }
    QString homeFile(const char* name) const { return FromLocalText(G().HomePath) + name; }
    static QString FromLocalText(const std::string& s) { return QString::fromLocal8Bit(s); }
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* document;  // null: nothing starts
};

class HotKeyPress : public HotKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(HotKeyPress, OpensTheDocumentOnlyWithAlt)
{
    QTest::keyClick(&MainForm(), GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(services.messages.asked.empty());
    if (!GetParam().document) {
        EXPECT_TRUE(services.launcher.started.empty());
        return;
    }
    ASSERT_EQ(services.launcher.started.size(), 1u);
    EXPECT_EQ(services.launcher.started[0].path, "/usr/bin/abiword");
    EXPECT_EQ(services.launcher.started[0].arguments, QStringList{homeFile(GetParam().document)});
}

INSTANTIATE_TEST_SUITE_P(
    Shell, HotKeyPress,
    ::testing::Values(KeyCase{"alt_l", Qt::Key_L, Qt::AltModifier, "license.doc"},
                      KeyCase{"alt_m", Qt::Key_M, Qt::AltModifier, "manual.doc"},
                      KeyCase{"shift_alt_l", Qt::Key_L, Qt::AltModifier | Qt::ShiftModifier, "license.doc"},
                      KeyCase{"ctrl_alt_m", Qt::Key_M, Qt::AltModifier | Qt::ControlModifier, "manual.doc"},
                      KeyCase{"ctrl_shift_alt_l", Qt::Key_L, Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier,
                              "license.doc"},
                      KeyCase{"plain_l", Qt::Key_L, Qt::NoModifier, nullptr},
                      KeyCase{"shift_m", Qt::Key_M, Qt::ShiftModifier, nullptr},
                      KeyCase{"ctrl_l", Qt::Key_L, Qt::ControlModifier, nullptr},
                      KeyCase{"alt_k", Qt::Key_K, Qt::AltModifier, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotKeys, AHomeWithBlanksAndQuotesReachesTheWordProcessorAsOneArgument)
{
    const QString odd = home.path() + "/Brumbo's \"budget\" & co; $(x)/";
    useHome(odd);
    QTest::keyClick(&MainForm(), Qt::Key_M, Qt::AltModifier);
    ASSERT_EQ(services.launcher.started.size(), 1u);
    EXPECT_EQ(services.launcher.started[0].arguments, QStringList{odd + "manual.doc"});
}

TEST_F(HotKeys, AMissingDocumentIsNamedAndNothingStarts)
{
    QFile::remove(homeFile("license.doc"));
    QTest::keyClick(&MainForm(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(services.launcher.started.empty());
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_EQ(services.messages.asked[0].text, "KLUNK cannot find the document " + homeFile("license.doc") + ".");
}

TEST_F(HotKeys, NoWordProcessorIsSaid)
{
    services.launcher.installed = {"galculator"};
    QTest::keyClick(&MainForm(), Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(services.launcher.started.empty());
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_TRUE(services.messages.asked[0].text.startsWith("No word processor is installed."));
}

TEST_F(HotKeys, TheCalculatorPictureStartsTheCalculator)
{
    QTest::mouseClick(MainForm().Image1, Qt::LeftButton);
    ASSERT_EQ(services.launcher.started.size(), 1u);
    EXPECT_EQ(services.launcher.started[0].path, "/usr/bin/galculator");
    EXPECT_TRUE(services.launcher.started[0].arguments.isEmpty());
}

TEST_F(HotKeys, EscWithNothingUnsavedEndsWithoutAsking)
{
    EXPECT_THROW(pressEsc(), ProgramEnded);
    EXPECT_TRUE(services.messages.asked.empty());
}

TEST_F(HotKeys, EscWithUnsavedChangesAsksAndNoKeepsTheProgram)
{
    G().UnsavedChanges = true;
    services.messages.answers = {Answer::No};
    EXPECT_NO_THROW(pressEsc());
    ASSERT_EQ(services.messages.asked.size(), 1u);
    const MessageRequest& r = services.messages.asked[0];
    EXPECT_EQ(r.text, "Your budget has changes that are not saved. End KLUNK without saving them?");
    EXPECT_EQ(r.buttons, Buttons::YesNo);
    EXPECT_EQ(r.defaultButton, Answer::No);
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_TRUE(G().UnsavedChanges);

    services.messages.answers = {Answer::Yes};
    EXPECT_THROW(pressEsc(), ProgramEnded);
}

TEST_F(HotKeys, EscWithUnsavedChangesAndNoAnswerKeepsTheProgram)
{
    // A box closed without a choice gives its default, which must keep the work.
    G().UnsavedChanges = true;
    EXPECT_NO_THROW(pressEsc());
    EXPECT_EQ(services.messages.asked.size(), 1u);
}

// The help: F1 on the main window opens the program's own viewer on the help file.
class HelpKeys : public HotKeys {
protected:
    HelpViewer* pressF1(QWidget* on)
    {
        QTest::keyClick(on, Qt::Key_F1);
        return OpenHelpViewer();
    }
    // Clicks the first link in the page whose address is `href`.
    void clickLink(HelpPage* page, const QString& href)
    {
        for (QTextBlock b = page->document()->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.charFormat().anchorHref() != href)
                    continue;
                QTextCursor c(page->document());
                c.setPosition(f.position() + 1);
                const QPoint at = page->cursorRect(c).center();
                QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
        }
        FAIL() << "no link to " << href.toStdString();
    }
};

TEST_F(HelpKeys, F1OpensTheHelpFileInTheViewer)
{
    HelpViewer* viewer = pressF1(&MainForm());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->page()->source(), QUrl::fromLocalFile(homeFile("klunk.hlp")));
    EXPECT_TRUE(viewer->page()->toPlainText().contains("The nine picture buttons"));
    EXPECT_TRUE(services.launcher.started.empty());  // no outside browser
}

TEST_F(HelpKeys, LinksMoveInsideTheViewerAndBackReturns)
{
    HelpViewer* viewer = pressF1(&MainForm());
    ASSERT_NE(viewer, nullptr);
    viewer->resize(500, 300);
    QCoreApplication::processEvents();
    HelpPage* page = viewer->page();
    ASSERT_EQ(page->verticalScrollBar()->value(), 0);
    clickLink(page, "#keys");
    EXPECT_EQ(page->source().fragment(), "keys");
    EXPECT_GT(page->verticalScrollBar()->value(), 0);  // scrolled down to the section
    EXPECT_TRUE(page->isBackwardAvailable());
    page->backward();
    EXPECT_TRUE(page->source().fragment().isEmpty());
}

TEST_F(HelpKeys, F1InTheViewerShowsItsGeneralHelpAndEscClosesIt)
{
    HelpViewer* viewer = pressF1(&MainForm());
    ASSERT_NE(viewer, nullptr);
    QTest::keyClick(viewer->page(), Qt::Key_F1);
    EXPECT_EQ(viewer->page()->source(), ViewerHelpUrl());
    EXPECT_TRUE(viewer->page()->toPlainText().contains("Using the help viewer"));
    viewer->showContents();
    EXPECT_EQ(viewer->page()->source(), QUrl::fromLocalFile(homeFile("klunk.hlp")));

    QTest::keyClick(viewer->page(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenHelpViewer(), nullptr);
    EXPECT_NO_THROW(QCoreApplication::processEvents());  // Esc in the viewer never reaches the main window
}

// Tab goes along the bar as it reads and into the page; each button is a named button with a tooltip, and the
// window is a window by its title, so a screen reader can say where it is.
TEST_F(HelpKeys, TabReachesEveryButtonNamedAndTheWindowIsNamed)
{
    HelpViewer* viewer = pressF1(&MainForm());
    ASSERT_NE(viewer, nullptr);
    QApplication::setActiveWindow(viewer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(viewer);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "KLUNK Help");

    // From the page, Tab goes through its links, then along the bar and back into the page.
    auto bar = [&] {
        viewer->page()->setFocus(Qt::OtherFocusReason);
        QStringList reached;
        for (int step = 0; step < 300; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            if (!at || at == viewer->page()) {
                if (!reached.isEmpty())
                    break;
                continue;
            }
            reached << at->accessibleName();
            EXPECT_EQ(QAccessible::queryAccessibleInterface(at)->role(), QAccessible::Button)
                << at->accessibleName().toStdString();
            EXPECT_FALSE(at->toolTip().isEmpty()) << at->accessibleName().toStdString();
        }
        return reached;
    };
    // Back and Forward are reached while there is somewhere to go.
    clickLink(viewer->page(), "#keys");
    EXPECT_EQ(bar(), (QStringList{"Back", "Contents", "Help on help", "Close"}));
    viewer->page()->backward();
    EXPECT_EQ(bar(), (QStringList{"Forward", "Contents", "Help on help", "Close"}));
    // Return on Close closes, as a click would.
    viewer->page()->setFocus(Qt::OtherFocusReason);
    for (int step = 0; step < 300 && QApplication::focusWidget()->accessibleName() != "Close"; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenHelpViewer(), nullptr);
}

// Where boxes are drawn inside the window in front (Wayland), so is the help: it takes the keys as it opens,
// keeps them (Tab goes round its own controls, no key reaches the main window) and Esc closes only the help,
// giving the keys back where they were.
class HelpInWindow : public HelpKeys {
protected:
    void SetUp() override
    {
        HelpKeys::SetUp();
        ForceBoxesInWindow(true);
        QApplication::setActiveWindow(&MainForm());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&MainForm()));
        MainForm().handlers().key = [this](QKeyEvent* e) { mainKeys.push_back(e->key()); };
    }
    void TearDown() override
    {
        ForceBoxesInWindow(std::nullopt);
        HelpKeys::TearDown();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(MainForm().windowHandle(), key, modifiers);
    }
    std::vector<int> mainKeys;
};

TEST_F(HelpInWindow, TakesTheKeysKeepsThemAndEscClosesOnlyTheHelp)
{
    press(Qt::Key_F1);
    HelpViewer* viewer = OpenHelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->parentWidget(), &MainForm());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), viewer->page());
    const QPoint designCentre = DesignOrigin(MainForm().size()) + QPoint(kDesignWidth / 2, kDesignHeight / 2);
    EXPECT_LE((viewer->geometry().center() - designCentre).manhattanLength(), 2);

    // Tab goes round the help's own controls, never out to the main window's buttons.
    for (int step = 0; step < 300; ++step) {
        press(Qt::Key_Tab);
        ASSERT_TRUE(viewer->isAncestorOf(QApplication::focusWidget())) << "after " << step + 1 << " Tab";
    }
    // A click on the help's own background leaves the keys in the help.
    QTest::mouseClick(MainForm().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      viewer->mapTo(&MainForm(), QPoint(1, 1)));
    EXPECT_TRUE(viewer->isAncestorOf(QApplication::focusWidget()));
    // A hot key of the main window and plain letters stay with the help.
    press(Qt::Key_Y, Qt::AltModifier);
    press(Qt::Key_Q);
    EXPECT_TRUE(mainKeys.empty());

    // F1 in the help shows its own page, and a second F1 on the main window's help keeps one viewer.
    viewer->page()->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_F1);
    EXPECT_EQ(viewer->page()->source(), ViewerHelpUrl());

    press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenHelpViewer(), nullptr);
    EXPECT_TRUE(mainKeys.empty());  // the Esc that closed the help did not reach the main window
    EXPECT_EQ(QApplication::focusWidget(), &MainForm());
}

TEST_F(HelpKeys, AMissingHelpFileIsNamed)
{
    QFile::remove(homeFile("klunk.hlp"));
    EXPECT_EQ(pressF1(&MainForm()), nullptr);
    ASSERT_EQ(services.messages.asked.size(), 1u);
    EXPECT_EQ(services.messages.asked[0].text, "KLUNK cannot find its help file " + homeFile("klunk.hlp") + ".");
}

TEST_F(HelpKeys, F1BeforeTheHelpIsRegisteredDoesNothing)
{
    G().HelpFile.clear();
    EXPECT_EQ(pressF1(&MainForm()), nullptr);
    EXPECT_TRUE(services.messages.asked.empty());
}

// Every hot key does nothing while a question waits, Alt+L and Alt+M as Alt+Y.
TEST_F(HotKeys, DocumentKeysDoNothingWhileAWaitIsOn)
{
    {
        WaitingHandler prompt;
        QTest::keyClick(&MainForm(), Qt::Key_L, Qt::AltModifier);
        QTest::keyClick(&MainForm(), Qt::Key_M, Qt::AltModifier);
        EXPECT_TRUE(services.launcher.started.empty());
        EXPECT_TRUE(services.messages.asked.empty());
    }
    QTest::keyClick(&MainForm(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(services.launcher.started.size(), 1u) << "once the wait is over";
}

// Alt+Y opens the year at a glance on Form2, but not while another wait is on.
TEST_F(HotKeys, AltYShowsTheYearOnlyWhenNoWaitIsOn)
{
    {
        WaitingHandler prompt;
        QTest::keyClick(&MainForm(), Qt::Key_Y, Qt::AltModifier);
        EXPECT_TRUE(MainForm().isVisible());
        EXPECT_FALSE(SecondForm().isVisible());
    }
    QTest::keyClick(&MainForm(), Qt::Key_Y, Qt::NoModifier);
    EXPECT_FALSE(SecondForm().isVisible());

    bool shown = false;
    QTimer::singleShot(100, [&shown] {
        shown = SecondForm().isVisible() && !MainForm().isVisible() && HandlerWaiting();
        QCoreApplication::postEvent(&SecondForm(), new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    });
    QTimer::singleShot(10000, [] { SecondForm().hide(); });  // rather than hang
    QTest::keyClick(&MainForm(), Qt::Key_Y, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(MainForm().isVisible()) << "a key goes back to the main screen";
    EXPECT_FALSE(SecondForm().isVisible());
    EXPECT_TRUE(services.launcher.started.empty());
}

}  // namespace
}  // namespace klunk::test
