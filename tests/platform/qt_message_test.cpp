/*
 * Runs the real QtMessageService against live QMessageBox windows and checks the answer, title,
 * text and default button. `ask` blocks until its box closes, so each test queues a zero-delay
 * timer first; it fires in the box's own event loop, inspects the box and closes it.
 */
#include "platform/qt_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace klunk {
namespace {

struct ButtonCase {
    const char* name;
    Buttons buttons;
    QMessageBox::StandardButton press;  // NoButton: press Escape instead
    Answer expected;
};

class QtMessageTest : public ::testing::TestWithParam<ButtonCase> {};

// Presses a button of the box once it is up, as a person would.
TEST_P(QtMessageTest, AnswerFollowsThePressedButton)
{
    const ButtonCase& c = GetParam();
    // Must be queued before `ask`: anything after that call runs only once the box is gone.
    QTimer::singleShot(0, [&c] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The request below leaves the title empty, and the box then shows the program's name.
        EXPECT_EQ(box->windowTitle(), "KLUNK");
        if (c.press == QMessageBox::NoButton)
            box->reject();
        else
            box->button(c.press)->click();
    });
    QtMessageService service;
    // Answer::Ok is the default even for the Yes/No sets, which have no such button; the result
    // must still follow the button pressed.
    EXPECT_EQ(service.ask(MessageRequest{"Question?", c.buttons, Icon::Question, Answer::Ok, {}}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Platform, QtMessageTest,
    ::testing::Values(ButtonCase{"ok_only", Buttons::Ok, QMessageBox::Ok, Answer::Ok},
                      ButtonCase{"ok_of_ok_cancel", Buttons::OkCancel, QMessageBox::Ok, Answer::Ok},
                      ButtonCase{"cancel_of_ok_cancel", Buttons::OkCancel, QMessageBox::Cancel, Answer::Cancel},
                      ButtonCase{"escape_of_ok_cancel", Buttons::OkCancel, QMessageBox::NoButton, Answer::Cancel},
                      ButtonCase{"yes_of_yes_no", Buttons::YesNo, QMessageBox::Yes, Answer::Yes},
                      ButtonCase{"no_of_yes_no", Buttons::YesNo, QMessageBox::No, Answer::No},
                      ButtonCase{"cancel_of_three", Buttons::YesNoCancel, QMessageBox::Cancel, Answer::Cancel},
                      ButtonCase{"no_of_three", Buttons::YesNoCancel, QMessageBox::No, Answer::No}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtMessage, OwnTitleAndDefaultButtonAndLineBreaks)
{
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "New Data");
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Cancel));
        // A lone `\r` becomes one line break, and the pair `\n\r` also becomes one, not two, so no
        // blank line appears before "three".
        EXPECT_EQ(box->text(), "one\ntwo\nthree");
        // Clicking whichever button is the default ties it to the answer: `ask` must return
        // Cancel, the default requested.
        box->defaultButton()->click();
    });
    QtMessageService service;
    EXPECT_EQ(service.ask({"one\rtwo\n\rthree", Buttons::OkCancel, Icon::Critical, Answer::Cancel, "New Data"}),
              Answer::Cancel);
}

}  // namespace
}  // namespace klunk
