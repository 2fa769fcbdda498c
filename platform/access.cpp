#include "platform/access.h"

#include "platform/contrast.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace klunk {

namespace {
constexpr const char* kRoleProperty = "klunkAccessibleRole";
bool g_keyboardNavigating = false;

bool Offers(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::MenuItem || role == QAccessible::ListItem;
}

class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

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
        return s;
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

}  // namespace klunk
