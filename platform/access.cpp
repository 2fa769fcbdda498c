#include "platform/access.h"

#include "colours/contrast.h"
#include "platform/widgets.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace klunk {

namespace {
constexpr const char* kRoleProperty = "klunkAccessibleRole";
bool g_keyboardNavigating = false;

bool Offers(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::MenuItem || role == QAccessible::ListItem;
}

// The widgets whose pictures are read as text, and where their lines come from.
QHash<const QWidget*, std::function<QStringList()>>& ReadableTexts()
{
    static QHash<const QWidget*, std::function<QStringList()>> texts;
    return texts;
}

QPointer<QWidget> g_announcer;
QString g_lastAnnounced;

class AccessibleControl : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AccessibleControl(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface && ReadableTexts().contains(widget()))
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface: the lines read, joined by line ends; a caret at the start, nothing selected.
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = readableText();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        const int end = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
    int characterCount() const override { return int(readableText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (Offers(role()) && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Queued: the press may wait for the person, and the screen reader's call must not wait with it.
        if (widget()->isEnabled()) {
            QCoreApplication::postEvent(widget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
            QCoreApplication::postEvent(widget(),
                                        new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
        }
    }

    QRect rect() const override { return AccessibleExtent(widget(), QAccessibleWidget::rect()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (Offers(role()))
            s.focusable = widget()->isEnabled();
        if (ReadableTexts().contains(widget()))
            s.readOnly = true;
        return s;
    }

private:
    QString readableText() const
    {
        const auto found = ReadableTexts().constFind(widget());
        return found == ReadableTexts().constEnd() ? QString() : (*found)().join(QLatin1Char('\n'));
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    const QVariant role = w->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    return new AccessibleControl(w, QAccessible::Role(role.toInt()));
}

void RepaintFocus()
{
    // A control may have its ring drawn by the group it stands in (the month menu's, round the word).
    if (QWidget* w = QApplication::focusWidget()) {
        w->update();
        if (QWidget* group = w->parentWidget(); group && !group->isWindow())
            group->update();
    }
}

// Watches every key and click of the program for the one thing the focus mark needs to know.
class NavigationWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
                if (!g_keyboardNavigating) {
                    g_keyboardNavigating = true;
                    RepaintFocus();
                }
                break;
            default: break;
            }
        } else if (event->type() == QEvent::MouseButtonPress && g_keyboardNavigating) {
            g_keyboardNavigating = false;
            RepaintFocus();
        }
        return QObject::eventFilter(watched, event);
    }
};

void InstallOnce()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(Factory);
    qApp->installEventFilter(new NavigationWatch(qApp));
}
}  // namespace

QRect AccessibleExtent(const QWidget* w, const QRect& logical)
{
    const QScreen* screen = w ? w->screen() : nullptr;
    if (!screen || logical.isNull())
        return logical;
    const qreal factor = screen->devicePixelRatio();
    if (qFuzzyCompare(factor, 1.0))
        return logical;
    // Qt keeps a screen's top left the same in both kinds of pixels and enlarges from there.
    const QPointF origin = screen->geometry().topLeft();
    const QPointF topLeft = origin + (QPointF(logical.topLeft()) - origin) * factor;
    const QPointF bottomRight =
        origin + (QPointF(logical.topLeft() + QPoint(logical.width(), logical.height())) - origin) * factor;
    return QRect(topLeft.toPoint(), bottomRight.toPoint() - QPoint(1, 1));
}

void SetAccessibleRole(QWidget* w, QAccessible::Role role)
{
    InstallOnce();
    w->setProperty(kRoleProperty, int(role));
    // An interface made before the role was known is dropped, and the next look makes it anew; a screen reader
    // already told of the old one keeps it, which is why the role comes first.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w); made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void MakePressable(QWidget* w, const QString& name, const QString& description, const QString& toolTip,
                   QAccessible::Role role)
{
    SetAccessibleRole(w, role);
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
    w->setToolTip(toolTip);
    w->setFocusPolicy(Qt::TabFocus);
}

bool KeyboardNavigating()
{
    return g_keyboardNavigating;
}

bool ShowsFocusMark(const QWidget* w)
{
    return g_keyboardNavigating && w->hasFocus();
}

void ShowFocusMarks()
{
    if (!g_keyboardNavigating) {
        g_keyboardNavigating = true;
        RepaintFocus();
    }
}

void DrawFocusMark(QPainter& p, const QRect& r, uint32_t behind)
{
    // Painted in design pixels: the painter's scale makes them as large as the rest of the design.
    const uint32_t black = Rgb(0, 0, 0);
    const uint32_t white = Rgb(255, 255, 255);
    const bool dark = ContrastRatio(black, behind) >= ContrastRatio(white, behind);
    const QColor ring = dark ? Qt::black : Qt::white;
    const QColor line = dark ? Qt::white : Qt::black;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    auto frame = [&](const QRect& f, int width, const QColor& c) {
        if (f.width() <= 2 * width || f.height() <= 2 * width) {
            p.fillRect(f, c);
            return;
        }
        p.fillRect(QRect(f.left(), f.top(), f.width(), width), c);
        p.fillRect(QRect(f.left(), f.bottom() - width + 1, f.width(), width), c);
        p.fillRect(QRect(f.left(), f.top() + width, width, f.height() - 2 * width), c);
        p.fillRect(QRect(f.right() - width + 1, f.top() + width, width, f.height() - 2 * width), c);
    };
    frame(r, 2, ring);
    frame(r.adjusted(2, 2, -2, -2), 1, line);
    p.restore();
}

bool IsPressKey(const QKeyEvent* event)
{
    if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void FocusBackAfterPress(QWidget* w)
{
    if (!w->isVisible() || !w->isEnabled())
        return;
    // The window may not be active again yet after a message box: its focus is kept for when it is.
    if (auto* entry = qobject_cast<QLineEdit*>(w->window()->focusWidget());
        entry && entry->isEnabled() && !entry->isReadOnly())
        return;
    w->setFocus(Qt::OtherFocusReason);
}

void Announce(const QString& text)
{
    g_lastAnnounced = text;
    QWidget* front = FrontForm();
    if (!front)
        front = QApplication::activeWindow();
    if (!front || text.isEmpty())
        return;
    if (!g_announcer) {
        g_announcer = new QWidget(front);
        g_announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        g_announcer->setFocusPolicy(Qt::NoFocus);
        g_announcer->setGeometry(0, 0, 1, 1);
        SetAccessibleRole(g_announcer, QAccessible::Notification);
    } else if (g_announcer->parentWidget() != front) {
        g_announcer->setParent(front);
        g_announcer->setGeometry(0, 0, 1, 1);
    }
    // Out of view and back in with the new words: the coming into view is what the screen reader speaks.
    g_announcer->hide();
    g_announcer->setAccessibleName(text);
    g_announcer->show();
}

void AnnounceLines(const QStringList& lines)
{
    QString said;
    for (const QString& line : lines) {
        const QString words = line.simplified();
        if (words.isEmpty())
            continue;
        if (!said.isEmpty())
            said += QLatin1Char(' ');
        said += words;
        if (!QStringLiteral(".!?:").contains(words.back()))
            said += QLatin1Char('.');
    }
    Announce(said);
}

QString LastAnnounced()
{
    return g_lastAnnounced;
}

void SetReadableText(QWidget* w, std::function<QStringList()> lines)
{
    InstallOnce();
    const bool known = ReadableTexts().contains(w);
    ReadableTexts().insert(w, std::move(lines));
    if (!known)
        QObject::connect(w, &QObject::destroyed, [w] { ReadableTexts().remove(w); });
}

}  // namespace klunk
