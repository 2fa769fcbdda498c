#pragma once
// Message boxes drawn inside the window in front, for desktops that give a new window over a full-screen one
// no keyboard (sway, weston): the box is a part of the window that already has the keys, so it takes them
// as it shows, stands centred over the design and never sends the full-screen window down. It answers as a
// Qt message box does: the same title, text, icon, buttons and accelerators; Return presses the button in
// focus (the default one at first), Esc the escape button, Tab and Shift+Tab go round the buttons only.

#include "platform/services.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;

namespace klunk {

// Whether boxes and the help are drawn inside the window in front: on Wayland. Tests force either way.
bool BoxesInWindow();
void ForceBoxesInWindow(std::optional<bool> on);

// The answer Esc (or closing) gives, as a Qt message box's escape button: Cancel where there is one, else No, else
// the one button.
Answer EscapeAnswer(Buttons buttons);
// A message's text with its CR and CR LF line breaks made the LF that Qt's boxes break at.
QString MessageText(QString text);
// The buttons of a set in their order, each as the standard button whose text, icon and place it takes (a
// QMessageBox::StandardButton has the same value) and the answer it gives.
std::vector<std::pair<QDialogButtonBox::StandardButton, Answer>> ButtonsOf(Buttons buttons);

// Whether a box drawn inside a window waits for its answer now.
bool BoxInWindowShowing();

// Moves the keyboard focus to the next (or previous) control inside `scope` that Tab reaches, round and round,
// never out of it: for a part of a window that stands for a window of its own.
void FocusRoundWithin(QWidget* scope, bool next);

// A click on `scope` where no control of it is leaves the keys with the scope's control that had them last,
// never with the window under it.
void KeepFocusWithin(QWidget* scope);

// Keeps `child` centred over the design of its parent window, at its size, also when the window changes size.
void CentreOverDesign(QWidget* child);

// Sets `part` in the desktop's own font, as a window of its own would be, not in the design's lettering of the
// window it is drawn in.
void UseDesktopFont(QWidget* part);

// A push button with the program's own focus ring: the style's mark depends on how the window manager hands out
// activation, and under Wayland it never showed, although the keys reach the button.
class FocusRingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The box: a cover over the whole window, which holds the mouse and the keys from the rest of the window, with
// the box's panel in the middle of the design.
class WindowBox : public QWidget {
public:
    WindowBox(QWidget* window, const MessageRequest& request);
    ~WindowBox() override;
    // Shows the box, waits for the answer and gives the focus back to where it was.
    Answer ask();
    // The panel that stands for the box, read by a screen reader as the message box.
    QWidget* panel() const { return m_panel; }
    QAbstractButton* button(Answer answer) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void answer(Answer a);
    QWidget* m_panel = nullptr;
    std::vector<std::pair<QAbstractButton*, Answer>> m_buttons;
    Answer m_escape = Answer::Ok;
    QAbstractButton* m_default = nullptr;
    std::optional<Answer> m_answer;
};

}  // namespace klunk
