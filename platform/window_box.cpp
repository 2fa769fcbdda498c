#include "platform/window_box.h"

#include "platform/access.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace klunk {

namespace {
std::optional<bool> g_forced;
int g_showing = 0;

// Keeps a child centred over the design of its window as the window changes size.
class DesignCentre : public QObject {
public:
    explicit DesignCentre(QWidget* child) : QObject(child), m_child(child)
    {
        child->parentWidget()->installEventFilter(this);
        place();
    }
    void place()
    {
        const QWidget* window = m_child->parentWidget();
        const QSize size = m_child->size().boundedTo(window->size());
        const QPoint centre = DesignOrigin(window->size()) + QPoint(kDesignWidth / 2, kDesignHeight / 2);
        QRect r(QPoint(0, 0), size);
        r.moveCenter(centre);
        // Whole on the window, also where the window is smaller than the design.
        r.moveLeft(std::clamp(r.left(), 0, window->width() - size.width()));
        r.moveTop(std::clamp(r.top(), 0, window->height() - size.height()));
        m_child->setGeometry(r);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_child->parentWidget() && event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    QWidget* m_child;
};

// A click on a part of the scope that takes no focus would hand the focus to the window under it: the scope
// takes it instead and passes it on to its control that had it last.
class FocusKeeper : public QObject {
public:
    explicit FocusKeeper(QWidget* scope) : QObject(scope), m_scope(scope)
    {
        scope->setFocusPolicy(Qt::ClickFocus);
        scope->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && m_scope->isAncestorOf(now))
                m_last = now;
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_scope && event->type() == QEvent::FocusIn) {
            if (m_last && m_last->isVisible() && m_last->isEnabled())
                m_last->setFocus(Qt::OtherFocusReason);
            else
                FocusRoundWithin(m_scope, true);
        }
        return false;
    }

private:
    QWidget* m_scope;
    QPointer<QWidget> m_last;
};

// The picture a Qt message box shows for the icon.
std::optional<QStyle::StandardPixmap> BoxIcon(Icon icon)
{
    switch (icon) {
    case Icon::None: break;
    case Icon::Critical: return QStyle::SP_MessageBoxCritical;
    case Icon::Question: return QStyle::SP_MessageBoxQuestion;
    case Icon::Exclamation: return QStyle::SP_MessageBoxWarning;
    case Icon::Information: return QStyle::SP_MessageBoxInformation;
    }
    return std::nullopt;
}

// What a button's tooltip says: its answer and the keys that give it.
QString ButtonTip(const QAbstractButton* b, bool isDefault, bool isEscape)
{
    QString text = b->text();
    QStringList keys;
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    if (!mnemonic.isEmpty())
        keys << mnemonic.toString(QKeySequence::NativeText);
    if (isDefault)
        keys << QStringLiteral("Return");
    if (isEscape)
        keys << QStringLiteral("Esc");
    text.remove(QLatin1Char('&'));
    return keys.isEmpty() ? "Answer " + text : "Answer " + text + " (" + keys.join(QStringLiteral(", ")) + ")";
}
}  // namespace

std::vector<std::pair<QDialogButtonBox::StandardButton, Answer>> ButtonsOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {{QDialogButtonBox::Ok, Answer::Ok}};
    case Buttons::OkCancel: return {{QDialogButtonBox::Ok, Answer::Ok}, {QDialogButtonBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{QDialogButtonBox::Yes, Answer::Yes}, {QDialogButtonBox::No, Answer::No}};
    case Buttons::YesNoCancel:
        return {{QDialogButtonBox::Yes, Answer::Yes},
                {QDialogButtonBox::No, Answer::No},
                {QDialogButtonBox::Cancel, Answer::Cancel}};
    }
    return {};
}

Answer EscapeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

QString MessageText(QString text)
{
    // Our messages break lines with CR or CR LF; Qt wants LF.
    return text.replace("\r\n", "\n").replace("\n\r", "\n").replace('\r', '\n');
}

bool BoxesInWindow()
{
    if (g_forced)
        return *g_forced;
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ForceBoxesInWindow(std::optional<bool> on)
{
    g_forced = on;
}

bool BoxInWindowShowing()
{
    return g_showing > 0;
}

void FocusRoundWithin(QWidget* scope, bool next)
{
    QWidget* start = QApplication::focusWidget();
    if (!start || !scope->isAncestorOf(start))
        start = scope;
    // The window's chain goes round every control once: the first of the scope's that takes Tab comes.
    QWidget* w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (scope->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != start);
}

void KeepFocusWithin(QWidget* scope)
{
    new FocusKeeper(scope);
}

void CentreOverDesign(QWidget* child)
{
    for (QObject* o : child->children()) {
        if (auto* centre = dynamic_cast<DesignCentre*>(o)) {
            centre->place();
            return;
        }
    }
    new DesignCentre(child);
}

void UseDesktopFont(QWidget* part)
{
    // Each property set, so that none is taken from the window's font.
    QFont own = QApplication::font();
    own.setFamilies(own.families().isEmpty() ? QStringList{own.family()} : own.families());
    if (own.pointSizeF() > 0)
        own.setPointSizeF(own.pointSizeF());
    else
        own.setPixelSize(own.pixelSize());
    own.setWeight(own.weight());
    own.setStyle(own.style());
    own.setUnderline(own.underline());
    part->setFont(own);
}

void FocusRingButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!HoldsKeys(this))
        return;
    QPainter p(this);
    DrawFocusMark(p, rect(), FromQColor(palette().color(QPalette::Button)));
}

WindowBox::WindowBox(QWidget* window, const MessageRequest& request) : QWidget(window)
{
    // Nothing under the cover is reached: it takes every click and wheel turn on the window.
    setAttribute(Qt::WA_NoMousePropagation);
    KeepFocusWithin(this);
    setGeometry(window->rect());
    window->installEventFilter(this);
    UseDesktopFont(this);

    const QString title = request.title.isEmpty() ? QStringLiteral("KLUNK") : request.title;
    setAccessibleName(title);
    const QString text = MessageText(request.text);

    auto* frame = new QFrame(this);
    m_panel = frame;
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    frame->setAutoFillBackground(true);
    frame->setFocusPolicy(Qt::NoFocus);
    // Read as the message box it stands for, its text as its description (as every box of the program).
    SetAccessibleRole(frame, QAccessible::Dialog);
    frame->setAccessibleName(title);
    frame->setAccessibleDescription(text.simplified());
    frame->setToolTip(title);

    auto* heading = new QLabel(title, frame);
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAccessibleName(title);
    heading->setToolTip(title);

    auto* icon = new QLabel(frame);
    if (const auto kind = BoxIcon(request.icon)) {
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, frame);
        icon->setPixmap(style()->standardIcon(*kind, nullptr, frame).pixmap(side, side));
        icon->setAccessibleName(QStringLiteral("Icon"));
        icon->setToolTip(title);
    } else {
        icon->hide();
    }
    icon->setAlignment(Qt::AlignTop);

    // Plain text: a file's name in a message is shown as it is, never read as markup.
    auto* message = new QLabel(text, frame);
    message->setObjectName(QStringLiteral("message"));
    message->setTextFormat(Qt::PlainText);
    message->setAccessibleName(text.simplified());
    message->setToolTip(title);
    message->setWordWrap(true);
    // As wide as its longest line, within most of the window; longer lines wrap.
    const int longest = message->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), 0, text).width();
    message->setFixedWidth(std::min(longest + 2, std::max(120, window->width() * 4 / 5 - 80)));

    auto* bar = new QDialogButtonBox(frame);
    bar->setFocusPolicy(Qt::NoFocus);
    m_escape = EscapeAnswer(request.buttons);
    for (const auto& [standard, given] : ButtonsOf(request.buttons)) {
        // The standard button gives the text, icon and place the desktop's boxes use; ours draws the focus.
        QPushButton* standardOne = bar->addButton(standard);
        const QDialogButtonBox::ButtonRole role = bar->buttonRole(standardOne);
        auto* b = new FocusRingButton(standardOne->icon(), standardOne->text(), bar);
        bar->removeButton(standardOne);
        delete standardOne;
        bar->addButton(b, role);
        b->setAutoDefault(true);
        b->setFocusPolicy(Qt::StrongFocus);
        m_buttons.emplace_back(b, given);
        connect(b, &QPushButton::clicked, this, [this, a = given] { answer(a); });
    }
    m_default = button(request.defaultButton);
    if (!m_default)
        m_default = m_buttons.front().first;
    static_cast<QPushButton*>(m_default)->setDefault(true);
    for (const auto& [b, a] : m_buttons) {
        b->setAccessibleName(b->text().remove(QLatin1Char('&')));
        b->setToolTip(ButtonTip(b, b == m_default, a == m_escape));
        b->setAccessibleDescription(b->toolTip());
    }

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(icon->isHidden() ? 0 : 8);
    row->addWidget(message, 1, Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(heading);
    layout->addLayout(row);
    layout->addWidget(bar);
    frame->adjustSize();
    CentreOverDesign(frame);
}

WindowBox::~WindowBox() = default;

QAbstractButton* WindowBox::button(Answer answer) const
{
    const auto it =
        std::find_if(m_buttons.begin(), m_buttons.end(), [answer](const auto& b) { return b.second == answer; });
    return it == m_buttons.end() ? nullptr : it->first;
}

void WindowBox::answer(Answer a)
{
    if (!m_answer)
        m_answer = a;
}

Answer WindowBox::ask()
{
    QPointer<QWidget> before = QApplication::focusWidget();
    QPointer<WindowBox> self(this);
    const Answer escape = m_escape;
    show();
    raise();
    // Taken as a box of its own would take it: an entry waiting under it keeps its answer and does not call
    // the focus back. The button in focus shows it from the start, as the keyboard is what answers here.
    m_default->setFocus(Qt::PopupFocusReason);
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    ++g_showing;
    // The window may go while the box waits (the program ends): that is the escape button's answer.
    WaitUntil([&] { return !self || self->m_answer || !self->isVisible(); });
    --g_showing;
    const Answer result = self && m_answer ? *m_answer : escape;
    if (!self)
        return result;
    // The keys go back to where they were, the window itself if nowhere: the wait behind the box expects them
    // there. Before the box goes, or Qt would hand them to the next control of the window meanwhile.
    QWidget* back = before && before->isVisible() && before->isEnabled() ? before.data() : parentWidget();
    back->setFocus(Qt::PopupFocusReason);
    hide();
    return result;
}

bool WindowBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void WindowBox::keyPressEvent(QKeyEvent* event)
{
    // Every key stays with the box: none reaches the window under it, where Esc would end the program.
    event->accept();
    switch (event->key()) {
    case Qt::Key_Escape: answer(m_escape); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A button in focus presses itself; the default one otherwise.
        m_default->click();
        return;
    }
    default: break;
    }
    if (event->modifiers() & Qt::AltModifier) {
        // The accelerators, also where the window's own shortcuts did not hand them on.
        for (const auto& [b, a] : m_buttons) {
            if (QKeySequence::mnemonic(b->text()) == QKeySequence(Qt::ALT | Qt::Key(event->key()))) {
                b->click();
                return;
            }
        }
    }
}

void WindowBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

bool WindowBox::focusNextPrevChild(bool next)
{
    FocusRoundWithin(this, next);
    return true;
}

}  // namespace klunk
