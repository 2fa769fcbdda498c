#pragma once
// Access for a person without a mouse or without eyes: names and roles for the accessibility tree, the
// press action a screen reader calls, Space and Return as a press, and the focus mark. A person using the
// mouse sees none of it but the tooltips: the mark shows only while the keyboard moves the focus.

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QKeyEvent;
class QPainter;
class QRect;
class QWidget;

namespace klunk {

// Gives `w` a role in the accessibility tree. A Button (or a MenuItem) offers the press action, which
// reaches the widget as a Space key press, through the same path as the keyboard's. Give it first, before the
// widget is named, enabled or disabled: a screen reader that has been told of the widget keeps the role it saw.
void SetAccessibleRole(QWidget* w, QAccessible::Role role);

// A control the person presses: its role, name, description and tooltip, and the focus from Tab alone,
// so a click never moves the focus and never shows the mark.
void MakePressable(QWidget* w, const QString& name, const QString& description, const QString& toolTip,
                   QAccessible::Role role = QAccessible::Button);

// A widget's place as the accessibility bus gives it: `logical` (global, in Qt's logical pixels) in the
// screen's device pixels, where the program's factor drew it, so a magnifier looks where the widget is.
// Our own controls and Qt's stock widgets alike (entries, labels, message boxes, the help viewer) say so.
QRect AccessibleExtent(const QWidget* w, const QRect& logical);
// The other way: a global point in the screen's device pixels, as the bus asks "what is here?", in logical ones.
QPoint LogicalPoint(const QWidget* w, const QPoint& device);

// True from the moment Tab, Shift+Tab or an arrow key moves about, until the next mouse press.
bool KeyboardNavigating();
// Whether `w` has the keys: its focus, or, where the compositor hands the keys to a window without telling Qt it
// is active (sway), the focus child of its window while no window counts as active.
bool HoldsKeys(const QWidget* w);
// Whether `w` should draw its focus mark now.
bool ShowsFocusMark(const QWidget* w);
// Shows the focus mark from now on, as if the keyboard had moved: a menu that opens waiting for the keys.
void ShowFocusMarks();
// A ring just inside `r`, two design pixels wide, black or white, whichever stands out more from `behind`
// (the main colour of the picture there), with a hairline of the other inside it, so it is seen on any picture.
void DrawFocusMark(QPainter& p, const QRect& r, uint32_t behind = 0xffffff);
// Space, Return or Enter without a modifier, not repeated by a held key.
bool IsPressKey(const QKeyEvent* event);
// After a press from the keyboard has done its work, the focus comes back to the control, so the person
// goes on from where they were, unless an entry now waits for the keys.
void FocusBackAfterPress(QWidget* w);

// Says `text` to a screen reader at once: a question, a refusal, a result. Qt 6.4 has no announcement event,
// and the name change of the focused entry reaches Orca as an object rather than words; a notification that
// comes into view is spoken as it comes. Nothing shows on the screen.
void Announce(const QString& text);
// Says lines of text as one, each line a sentence (a report's page as it is drawn).
void AnnounceLines(const QStringList& lines);
// The last text announced (for tests).
QString LastAnnounced();

// What a picture shows, as text a screen reader reads: `w`'s accessible text interface gives `lines()`, one
// line a line, in the order drawn. Given once; the lines are asked for whenever the reader reads.
void SetReadableText(QWidget* w, std::function<QStringList()> lines);

}  // namespace klunk
