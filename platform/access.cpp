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
#include <utility>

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

bool IsWidget(QAccessibleInterface* access)
{
    return access->object() && access->object()->isWidgetType();
}

// The child widget seen at (x, y) in device pixels, where every widget says its place: the one on top, as the
// person sees it (a box over a picture), which Qt's search, first child first and hidden ones too, does not give.
QAccessibleInterface* TopChildWidgetAt(const QAccessibleInterface* parent, int x, int y)
{
    for (int i = parent->childCount() - 1; i >= 0; --i)
        if (QAccessibleInterface* c = parent->child(i);
            c && c->isValid() && IsWidget(c) && !c->state().invisible && c->rect().contains(x, y))
            return c;
    return nullptr;
}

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
    QAccessibleInterface* childAt(int x, int y) const override { return TopChildWidgetAt(this, x, y); }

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

// One of the parts Qt's interface for a stock widget has without a widget of its own (a list's rows): Qt's
// interface for it, kept whole but for its place, said in device pixels like the widget's. Qt lets go of its
// part when the list changes; this one then reports itself invalid and says nothing more.
class DevicePlacedPart : public QAccessibleInterface {
public:
    DevicePlacedPart(QAccessibleInterface* qts, QWidget* owner)
        : m_qts(qts), m_qtsId(QAccessible::uniqueId(qts)), m_owner(owner)
    {
    }

    // The one standing for Qt's `part` of `owner`'s interface, made on first use; null stays null.
    static QAccessibleInterface* For(QAccessibleInterface* part, QWidget* owner);

    bool isValid() const override { return qts() && m_qts->isValid(); }
    QObject* object() const override { return qts() ? m_qts->object() : nullptr; }
    QWindow* window() const override { return qts() ? m_qts->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qts() ? m_qts->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_owner ? QAccessible::queryAccessibleInterface(m_owner) : nullptr;
    }
    QAccessibleInterface* child(int index) const override { return qts() ? m_qts->child(index) : nullptr; }
    int childCount() const override { return qts() ? m_qts->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return qts() ? m_qts->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override { return qts() ? m_qts->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (qts())
            m_qts->setText(t, text);
    }
    QRect rect() const override { return qts() ? AccessibleExtent(m_owner, m_qts->rect()) : QRect(); }
    QAccessible::Role role() const override { return qts() ? m_qts->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        if (qts())
            return m_qts->state();
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    void* interface_cast(QAccessible::InterfaceType t) override { return qts() ? m_qts->interface_cast(t) : nullptr; }

    QAccessibleInterface* qts() const
    {
        return m_owner && QAccessible::accessibleInterface(m_qtsId) == m_qts ? m_qts : nullptr;
    }

private:
    QAccessibleInterface* m_qts;
    QAccessible::Id m_qtsId;
    QPointer<QWidget> m_owner;
};

// Qt's part's id, and the id of the one standing for it.
QHash<QAccessible::Id, QAccessible::Id>& PartsPlaced()
{
    static QHash<QAccessible::Id, QAccessible::Id> parts;
    return parts;
}

QAccessibleInterface* DevicePlacedPart::For(QAccessibleInterface* part, QWidget* owner)
{
    if (!part || IsWidget(part))
        return part;
    auto& parts = PartsPlaced();
    const QAccessible::Id qtsId = QAccessible::uniqueId(part);
    if (const auto found = parts.constFind(qtsId); found != parts.constEnd()) {
        auto* placed = static_cast<DevicePlacedPart*>(QAccessible::accessibleInterface(*found));
        if (placed && placed->qts() == part)
            return placed;
    }
    // Those whose part Qt has let go of go now, so that a list changing often leaves nothing behind.
    for (auto it = parts.begin(); it != parts.end();) {
        auto* placed = static_cast<DevicePlacedPart*>(QAccessible::accessibleInterface(it.value()));
        if (!placed || !placed->qts()) {
            if (placed)
                QAccessible::deleteAccessibleInterface(it.value());
            it = parts.erase(it);
        } else {
            ++it;
        }
    }
    auto* placed = new DevicePlacedPart(part, owner);
    parts.insert(qtsId, QAccessible::registerAccessibleInterface(placed));
    return placed;
}

// Qt's own interface for one of its stock widgets (an entry, a label, a message box's buttons, the help viewer's
// page), kept whole (texts, editable text, actions, states, children) but for where it says the widget and its
// letters are: in device pixels, as our own controls say it, and points asked about are taken in them too.
class DevicePlaced : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    explicit DevicePlaced(QAccessibleInterface* qts) : m_qts(qts), m_qtsId(QAccessible::uniqueId(qts)) {}
    ~DevicePlaced() override
    {
        // Qt's interface stays registered beside this one, for the same widget; it goes with this one, unless
        // Qt let it go first.
        if (QAccessible::accessibleInterface(m_qtsId) == m_qts)
            QAccessible::deleteAccessibleInterface(m_qtsId);
    }

    bool isValid() const override { return m_qts->isValid(); }
    QObject* object() const override { return m_qts->object(); }
    QWindow* window() const override { return m_qts->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return m_qts->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return DevicePlacedPart::For(m_qts->focusChild(), widget()); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (QAccessibleInterface* c = TopChildWidgetAt(this, x, y))
            return c;
        // Qt's parts without a widget of their own (a list's rows) are found by Qt at the logical point.
        const QPoint at = LogicalPoint(widget(), QPoint(x, y));
        QAccessibleInterface* part = m_qts->childAt(at.x(), at.y());
        return part && !IsWidget(part) ? DevicePlacedPart::For(part, widget()) : nullptr;
    }
    QAccessibleInterface* parent() const override { return m_qts->parent(); }
    QAccessibleInterface* child(int index) const override
    {
        return DevicePlacedPart::For(m_qts->child(index), widget());
    }
    int childCount() const override { return m_qts->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (const auto* placed = dynamic_cast<const DevicePlacedPart*>(child))
            child = placed->qts();
        return child ? m_qts->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override { return m_qts->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { m_qts->setText(t, text); }
    QRect rect() const override { return AccessibleExtent(widget(), m_qts->rect()); }
    QAccessible::Role role() const override { return m_qts->role(); }
    QAccessible::State state() const override { return m_qts->state(); }
    QColor foregroundColor() const override { return m_qts->foregroundColor(); }
    QColor backgroundColor() const override { return m_qts->backgroundColor(); }
    void virtual_hook(int id, void* data) override { m_qts->virtual_hook(id, data); }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return qtsText() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        return m_qts->interface_cast(t);
    }

    // The text interface: Qt's, with the letters' places in device pixels.
    void selection(int index, int* start, int* end) const override { qtsText()->selection(index, start, end); }
    int selectionCount() const override { return qtsText()->selectionCount(); }
    void addSelection(int start, int end) override { qtsText()->addSelection(start, end); }
    void removeSelection(int index) override { qtsText()->removeSelection(index); }
    void setSelection(int index, int start, int end) override { qtsText()->setSelection(index, start, end); }
    int cursorPosition() const override { return qtsText()->cursorPosition(); }
    void setCursorPosition(int position) override { qtsText()->setCursorPosition(position); }
    QString text(int start, int end) const override { return qtsText()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return qtsText()->textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return qtsText()->textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return qtsText()->textAtOffset(offset, type, start, end);
    }
    int characterCount() const override { return qtsText()->characterCount(); }
    QRect characterRect(int offset) const override
    {
        return AccessibleExtent(widget(), qtsText()->characterRect(offset));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return qtsText()->offsetAtPoint(LogicalPoint(widget(), point));
    }
    void scrollToSubstring(int start, int end) override { qtsText()->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override
    {
        return qtsText()->attributes(offset, start, end);
    }

private:
    QWidget* widget() const { return qobject_cast<QWidget*>(m_qts->object()); }
    QAccessibleTextInterface* qtsText() const { return m_qts->textInterface(); }

    QAccessibleInterface* m_qts;
    QAccessible::Id m_qtsId;
};

// The widget whose interface Qt itself is making just now.
const QObject* g_qtMakes = nullptr;

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || w == g_qtMakes)
        return nullptr;
    const QVariant role = w->property(kRoleProperty);
    if (role.isValid())
        return new AccessibleControl(w, QAccessible::Role(role.toInt()));
    // Any other widget is one of Qt's: Qt makes its interface, which is then placed in device pixels.
    const QObject* outer = std::exchange(g_qtMakes, w);
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(w);
    g_qtMakes = outer;
    return qts ? new DevicePlaced(qts) : nullptr;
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

QPoint LogicalPoint(const QWidget* w, const QPoint& device)
{
    const QScreen* screen = w ? w->screen() : nullptr;
    if (!screen || qFuzzyCompare(screen->devicePixelRatio(), 1.0))
        return device;
    const QPointF origin = screen->geometry().topLeft();
    return (origin + (QPointF(device) - origin) / screen->devicePixelRatio()).toPoint();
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

bool HoldsKeys(const QWidget* w)
{
    return w->hasFocus() || (!QApplication::activeWindow() && w->window()->focusWidget() == w);
}

bool ShowsFocusMark(const QWidget* w)
{
    return g_keyboardNavigating && HoldsKeys(w);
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
