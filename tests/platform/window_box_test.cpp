// Message boxes drawn inside the window in front (as on Wayland, forced here on the offscreen platform): the
// answer each key gives, the keys kept from the window under the box, the focus given back, the box's place.

#include "platform/qt_services.h"
#include "platform/widgets.h"
#include "platform/window_box.h"
#include "tests/support/test_services.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace klunk {
namespace {

using Key = std::pair<Qt::Key, Qt::KeyboardModifiers>;

class WindowBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForceBoxesInWindow(true);
        Services().messages = &m_qtMessages;
        m_form = std::make_unique<Form>(QStringLiteral("KLUNK"), 0x000000);
        m_form->resize(1000, 700);
        m_entry = new QLineEdit(m_form.get());
        m_entry->setGeometry(10, 10, 200, 24);
        m_form->handlers().key = [this](QKeyEvent* e) { m_formKeys.push_back(e->key()); };
        m_form->handlers().click = [this] { ++m_formClicks; };
        m_form->showCovering();
        QApplication::setActiveWindow(m_form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        m_entry->setFocus(Qt::OtherFocusReason);
    }
    void TearDown() override
    {
        ForceBoxesInWindow(std::nullopt);
        m_form.reset();
    }
    WindowBox* box() const
    {
        // Not by findChild: the box has no meta-object of its own.
        for (QObject* o : m_form->children())
            if (auto* b = dynamic_cast<WindowBox*>(o))
                return b;
        return nullptr;
    }
    // Keys as the window system gives them: to the window, and from there to the control with the focus.
    void press(const std::vector<Key>& keys)
    {
        for (const auto& [key, modifiers] : keys)
            QTest::keyClick(m_form->windowHandle(), key, modifiers);
    }

    test::TestServices m_services;  // the stand-ins first; the box itself is the real one
    QtMessageService m_qtMessages;
    std::unique_ptr<Form> m_form;
    QLineEdit* m_entry = nullptr;
    std::vector<int> m_formKeys;
    int m_formClicks = 0;
};

struct KeyCase {
    const char* name;
    Buttons buttons;
    Answer defaultButton;
    std::vector<Key> keys;
    Answer expected;
};

class WindowBoxKeys : public WindowBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowBoxKeys, AnswerFollowsTheKeys)
{
    const KeyCase& c = GetParam();
    bool focusedOnTheBox = false;
    test::WaitScript script({[&] {
        ASSERT_NE(box(), nullptr);
        // The box has the keys as it shows, without a click.
        focusedOnTheBox = box()->isAncestorOf(QApplication::focusWidget());
        press(c.keys);
    }});
    EXPECT_EQ(Ask("Question?", c.buttons, Icon::Question, c.defaultButton), c.expected);
    EXPECT_TRUE(focusedOnTheBox);
    EXPECT_EQ(box(), nullptr);
    // No key went through to the window under the box, and its keys are back where they were.
    EXPECT_TRUE(m_formKeys.empty());
    EXPECT_EQ(QApplication::focusWidget(), m_entry);
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    Platform, WindowBoxKeys,
    ::testing::Values(
        KeyCase{"return_takes_ok", Buttons::Ok, Answer::Ok, {{Qt::Key_Return, kNone}}, Answer::Ok},
        KeyCase{"esc_of_ok_alone", Buttons::Ok, Answer::Ok, {{Qt::Key_Escape, kNone}}, Answer::Ok},
        KeyCase{"return_takes_default_cancel",
                Buttons::OkCancel,
                Answer::Cancel,
                {{Qt::Key_Return, kNone}},
                Answer::Cancel},
        KeyCase{
            "enter_takes_default_ok", Buttons::OkCancel, Answer::Ok, {{Qt::Key_Enter, Qt::KeypadModifier}}, Answer::Ok},
        KeyCase{"esc_of_ok_cancel", Buttons::OkCancel, Answer::Ok, {{Qt::Key_Escape, kNone}}, Answer::Cancel},
        KeyCase{"esc_of_yes_no", Buttons::YesNo, Answer::Yes, {{Qt::Key_Escape, kNone}}, Answer::No},
        KeyCase{"esc_of_three", Buttons::YesNoCancel, Answer::Yes, {{Qt::Key_Escape, kNone}}, Answer::Cancel},
        // Return presses the button Tab moved to, not the default one.
        KeyCase{"tab_then_return",
                Buttons::YesNo,
                Answer::Yes,
                {{Qt::Key_Tab, kNone}, {Qt::Key_Return, kNone}},
                Answer::No},
        KeyCase{"backtab_then_return",
                Buttons::YesNo,
                Answer::No,
                {{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, kNone}},
                Answer::Yes},
        KeyCase{"tab_then_space",
                Buttons::OkCancel,
                Answer::Ok,
                {{Qt::Key_Tab, kNone}, {Qt::Key_Space, kNone}},
                Answer::Cancel},
        // Tab goes round the buttons only: once round comes back to the default one.
        KeyCase{"tab_round_three",
                Buttons::YesNoCancel,
                Answer::No,
                {{Qt::Key_Tab, kNone}, {Qt::Key_Tab, kNone}, {Qt::Key_Tab, kNone}, {Qt::Key_Return, kNone}},
                Answer::No},
        KeyCase{"alt_y", Buttons::YesNo, Answer::No, {{Qt::Key_Y, Qt::AltModifier}}, Answer::Yes},
        KeyCase{"alt_n", Buttons::YesNoCancel, Answer::Yes, {{Qt::Key_N, Qt::AltModifier}}, Answer::No},
        // A plain letter answers nothing, and reaches nothing under the box.
        KeyCase{"letter_then_return",
                Buttons::YesNo,
                Answer::Yes,
                {{Qt::Key_N, kNone}, {Qt::Key_Return, kNone}},
                Answer::Yes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowBoxTest, ClicksBesideThePanelReachNothing)
{
    test::WaitScript script({[&] {
        ASSERT_NE(box(), nullptr);
        // On the window beside the panel, and on the entry under the cover.
        QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(m_form->width() - 5, m_form->height() - 5));
        QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        EXPECT_NE(box(), nullptr);
        EXPECT_TRUE(box()->isAncestorOf(QApplication::focusWidget()));
        QAbstractButton* yes = box()->button(Answer::Yes);
        QTest::mouseClick(yes, Qt::LeftButton);
    }});
    EXPECT_EQ(Ask("Sure?", Buttons::YesNo, Icon::Question, Answer::No), Answer::Yes);
    EXPECT_EQ(m_formClicks, 0);
}

// The button with the keys shows the program's focus ring (two pixels of black or white at its edge) from the
// start, and the ring moves with Tab: a keyboard user sees which answer Return gives.
TEST_F(WindowBoxTest, FocusRingFollowsTheKeys)
{
    const auto ringed = [](QAbstractButton* b) {
        const QImage shot = b->grab().toImage();
        const QRgb corner = shot.pixel(1, shot.height() / 2);
        return corner == qRgb(0, 0, 0) || corner == qRgb(255, 255, 255);
    };
    test::WaitScript script({[&] {
        ASSERT_NE(box(), nullptr);
        QAbstractButton* yes = box()->button(Answer::Yes);
        QAbstractButton* no = box()->button(Answer::No);
        EXPECT_TRUE(no->hasFocus());
        EXPECT_TRUE(ringed(no));
        EXPECT_FALSE(ringed(yes));
        press({{Qt::Key_Tab, Qt::NoModifier}});
        EXPECT_TRUE(yes->hasFocus());
        EXPECT_TRUE(ringed(yes));
        EXPECT_FALSE(ringed(no));
        // sway hands the window the keys without Qt counting it active: the ring stays where the keys go.
        QApplication::setActiveWindow(nullptr);
        EXPECT_TRUE(ringed(yes));
        EXPECT_FALSE(ringed(no));
        QApplication::setActiveWindow(m_form.get());
        press({{Qt::Key_Return, Qt::NoModifier}});
    }});
    EXPECT_EQ(Ask("Sure?", Buttons::YesNo, Icon::Question, Answer::No), Answer::Yes);
}

// The panel stands centred over the design, says the title and the text as given (a file name is never markup),
// and every control is named with a tooltip; the panel reads as a dialog with the text as its description.
TEST_F(WindowBoxTest, PanelCentredNamedAndPlain)
{
    // The design's lettering on the window stays off the box: it reads in the desktop's font.
    QFont lettering = m_form->font();
    lettering.setBold(true);
    lettering.setItalic(true);
    m_form->setFont(lettering);
    test::WaitScript script({[&] {
        ASSERT_NE(box(), nullptr);
        QWidget* panel = box()->panel();
        const QPoint designCentre = DesignOrigin(m_form->size()) + QPoint(kDesignWidth / 2, kDesignHeight / 2);
        EXPECT_LE((panel->geometry().center() - designCentre).manhattanLength(), 2);
        QStringList labels;
        for (const QLabel* l : panel->findChildren<QLabel*>()) {
            labels << l->text();
            EXPECT_FALSE(l->font().italic()) << l->text().toStdString();
            EXPECT_EQ(l->font().family(), QApplication::font().family());
        }
        EXPECT_TRUE(labels.contains("New Data"));
        EXPECT_TRUE(labels.contains("Open <b>x</b>.dat\nnow?"));
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(panel);
        EXPECT_EQ(dialog->role(), QAccessible::Dialog);
        EXPECT_EQ(dialog->text(QAccessible::Name), "New Data");
        EXPECT_EQ(dialog->text(QAccessible::Description), "Open <b>x</b>.dat now?");
        for (Answer a : {Answer::Ok, Answer::Cancel}) {
            QAbstractButton* b = box()->button(a);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->accessibleName().isEmpty());
            EXPECT_FALSE(b->toolTip().isEmpty());
        }
        EXPECT_TRUE(box()->button(Answer::Cancel)->toolTip().contains("Esc"));
        box()->button(Answer::Ok)->click();
    }});
    EXPECT_EQ(Ask("Open <b>x</b>.dat\r\nnow?", Buttons::OkCancel, Icon::Critical, Answer::Cancel, "New Data"),
              Answer::Ok);
}

// The window going while the box waits ends the wait with the escape answer, never a hang.
TEST_F(WindowBoxTest, WindowGoingEndsTheWait)
{
    test::WaitScript script({[&] { m_form->hide(); }});
    EXPECT_EQ(Ask("Sure?", Buttons::YesNo, Icon::Question, Answer::Yes), Answer::No);
}

// Before any window shows, and where boxes are windows of their own (X11), the box is Qt's own window.
TEST_F(WindowBoxTest, OwnWindowWithoutAWindowInFrontOrOffWayland)
{
    for (bool wayland : {true, false}) {
        if (wayland)
            m_form->hide();
        else
            m_form->showCovering();
        ForceBoxesInWindow(wayland);
        bool ownWindow = false;
        test::WaitScript script({[&] {
            auto* qtBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ownWindow = qtBox && box() == nullptr;
            if (qtBox)
                qtBox->button(QMessageBox::Ok)->click();
        }});
        EXPECT_EQ(Ask("Hello"), Answer::Ok);
        EXPECT_TRUE(ownWindow) << (wayland ? "no window in front" : "boxes as windows");
    }
}

// A box answered by the program's stand-in (as every other test answers them) never draws one in the window.
TEST_F(WindowBoxTest, TheServiceInUseAnswers)
{
    Services().messages = &m_services.messages;
    m_services.messages.answers = {Answer::Cancel};
    EXPECT_EQ(Ask("Go on?", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(box(), nullptr);
    ASSERT_EQ(m_services.messages.asked.size(), 1u);
}

}  // namespace
}  // namespace klunk
