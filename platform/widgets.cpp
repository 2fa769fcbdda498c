#include "platform/widgets.h"

#include "platform/access.h"
#include "platform/colour.h"
#include "platform/display_scale.h"
#include "platform/events.h"
#include "platform/high_contrast.h"
#include "platform/memory.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace klunk {

CanvasWidget::CanvasWidget(QWidget* parent, uint32_t background) : QWidget(parent), m_canvas(1, 1, background)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::setPicture(const QImage& picture)
{
    const QSize before(m_canvas.width(), m_canvas.height());
    m_canvas.setPicture(picture);
    if (m_autoSize)
        resize(m_canvas.width(), m_canvas.height());
    // A picture of the same size repaints only where it differs from the last.
    if (before == QSize(m_canvas.width(), m_canvas.height())) {
        refresh();
    } else {
        m_canvas.takeDirty();
        update();
    }
}

void CanvasWidget::refresh()
{
    const QRect changed = m_canvas.takeDirty();
    if (m_stretch)
        update();
    else if (!changed.isEmpty())
        update(changed);
}

void CanvasWidget::keepPicturesAtDesignSize()
{
    Canvas designSize(m_canvas.width(), m_canvas.height(), m_canvas.backColor(), 1);
    designSize.setFont(m_canvas.font());
    m_canvas = designSize;
    m_sharpTiles = std::make_unique<SharpTiles>();
}

void CanvasWidget::makePressable(const QString& name, const QString& description, const QString& toolTip)
{
    m_pressable = true;
    MakePressable(this, name, description, toolTip);
}

void CanvasWidget::makeReadable()
{
    SetReadableText(this, [this] { return m_canvas.textLines(); });
}

void CanvasWidget::setBackColor(uint32_t colour)
{
    m_canvas.setBackColor(colour);
}

bool IsFractional(double factor)
{
    return std::abs(factor - std::round(factor)) > 1e-6;
}

void DrawSharp(QPainter& p, const QRectF& target, const QImage& image, const QRect& source)
{
    DrawSharpAt(p, p.device() ? p.device()->devicePixelRatioF() : 1.0, target, image, source);
}

void DrawSharpAt(QPainter& p, double factor, const QRectF& target, const QImage& image, const QRect& source)
{
    if (!IsFractional(factor) || source.isEmpty()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);  // enlarged pictures stay crisp
        p.drawImage(target, image, source);
        return;
    }
    // Nearest pixels up to the whole factor at or above the device size, then a smooth reduction: each
    // picture pixel keeps a hard core and only its edges blend, over one device pixel.
    const int kx = SurfaceScale(target.width() * factor / source.width());
    const int ky = SurfaceScale(target.height() * factor / source.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (kx == 1 && ky == 1) {
        p.drawImage(target, image, source);
        return;
    }
    const QImage enlarged = image.copy(source).scaled(source.width() * kx, source.height() * ky, Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation);
    p.drawImage(target, enlarged);
}

void CanvasWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (m_canvas.isBlank()) {
        // Nothing drawn yet: one colour, and no reason to make the pixels just to show it.
        p.fillRect(event->rect(), ToQColor(m_canvas.blankColour()));
        return;
    }
    const int s = m_canvas.scale();
    if (m_stretch) {
        const QImage& image = std::as_const(m_canvas).image();
        DrawSharp(p, rect(), image, image.rect());
        return;
    }
    if (m_pressable && ShowsFocusMark(this)) {
        // The mark is painted over the whole picture: paint the whole picture under it.
        DrawSharp(p, rect(), std::as_const(m_canvas).image(), QRect(QPoint(0, 0), size() * s));
        DrawFocusMark(p, rect(), m_canvas.point(1, 1));
        return;
    }
    // The canvas holds device pixels at its own scale: pick the exposed part in those.
    const QRect whole(0, 0, m_canvas.width(), m_canvas.height());
    const QRect exposed = event->rect() & whole;
    if (exposed != event->rect())
        p.fillRect(event->rect(), ToQColor(m_canvas.backColor()));
    if (exposed.isEmpty())
        return;
    // Qt's raster engine hands a drawing of 96 device rows or more to worker threads that it
    // starts afresh: for an animation frame that costs more than the drawing and wakes the
    // program once more. In strips of fewer rows it stays on this thread, with the same pixels.
    const int stripRows = std::max(1, 64 / std::max(s, SurfaceScale(devicePixelRatioF())));
    if (IsFractional(devicePixelRatioF())) {
        const QImage* row = m_canvas.repeatedRow();
        const QImage& image = row ? *row : std::as_const(m_canvas).image();
        if (m_sharpTiles && !row && m_sharpTiles->paint(p, image, exposed, m_canvas.backColor()))
            return;
        for (int top = exposed.top(); top <= exposed.bottom(); top += stripRows) {
            const QRect strip(exposed.left(), top, exposed.width(), std::min(stripRows, exposed.bottom() + 1 - top));
            // The blend at the strip's edges reaches one logical pixel beyond it.
            const QRect block = strip.adjusted(-1, -1, 1, 1) & whole;
            p.save();
            p.setClipRect(strip, Qt::IntersectClip);
            if (row)
                DrawSharp(p, block, image, QRect(block.left() * s, 0, block.width() * s, 1));
            else
                DrawSharp(p, block, image, QRect(block.topLeft() * s, block.size() * s));
            p.restore();
        }
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);  // enlarged pictures stay crisp
    if (const QImage* row = m_canvas.repeatedRow()) {
        // Every row alike (the main window's bands): the one row, drawn down the exposed part.
        p.drawImage(exposed, *row, QRect(exposed.left() * s, 0, exposed.width() * s, 1));
        return;
    }
    const QImage& image = std::as_const(m_canvas).image();
    for (int top = exposed.top(); top <= exposed.bottom(); top += stripRows) {
        const QRect strip(exposed.left(), top, exposed.width(), std::min(stripRows, exposed.bottom() + 1 - top));
        p.drawImage(strip, image, QRect(strip.topLeft() * s, strip.size() * s));
    }
}

void CanvasWidget::resizeEvent(QResizeEvent* event)
{
    // The surface only grows with the widget: what is drawn survives a smaller size.
    if (!m_stretch && (width() > m_canvas.width() || height() > m_canvas.height()))
        m_canvas.resize(std::max(width(), m_canvas.width()), std::max(height(), m_canvas.height()));
    QWidget::resizeEvent(event);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    if (m_handlers.mousePress)
        m_handlers.mousePress(event->button(), int(event->position().x()), int(event->position().y()));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && rect().contains(event->position().toPoint()) && m_handlers.click)
        m_handlers.click();
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_pressed = true;
    if (m_handlers.doubleClick)
        m_handlers.doubleClick();
    else
        QWidget::mouseDoubleClickEvent(event);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_pressable && IsPressKey(event)) {
        if (isEnabled() && m_handlers.click) {
            m_handlers.click();
            FocusBackAfterPress(this);
        }
        return;
    }
    if (m_handlers.key)
        m_handlers.key(event);
    else
        QWidget::keyPressEvent(event);
}

void CanvasWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_pressable)
        update();
    if (!m_handlers.focusIn)
        return;
    // The focus can come with the window's activation, before the window system has put it on the screen, and
    // the rest of that batch (the window's exposure among it) waits for this handler. A handler that draws
    // with yields (the chart) would then draw unseen and show only at the end: it runs on the next pass.
    const QWindow* shown = window()->windowHandle();
    if (shown && !shown->isExposed()) {
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() && m_handlers.focusIn)
                m_handlers.focusIn();
        });
        return;
    }
    m_handlers.focusIn();
}

void CanvasWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (m_pressable)
        update();
}

namespace {
// The forms shown, back to front.
std::vector<Form*> g_shown;

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
}  // namespace

QPoint DesignOrigin(QSize window)
{
    return {std::max(0, (window.width() - kDesignWidth) / 2), std::max(0, (window.height() - kDesignHeight) / 2)};
}

namespace {
// Qt 6.4 finds the widget under the mouse at the position rounded to the nearest logical pixel: enlarged,
// a press on a button's last device pixel would land on its neighbour. A window's mouse
// events are handed on at the logical pixel that holds them.
class MouseOnLogicalPixels : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (!watched->isWindowType() || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
                                         type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove))
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = mouse->position();
        const QPointF held(std::floor(at.x()), std::floor(at.y()));
        if (held == at)
            return false;
        QMouseEvent moved(type, held, mouse->globalPosition() - at + held, mouse->button(), mouse->buttons(),
                          mouse->modifiers(), mouse->pointingDevice());
        QCoreApplication::sendEvent(watched, &moved);
        event->setAccepted(moved.isAccepted());
        return true;
    }
};
}  // namespace

Form::Form(const QString& title, uint32_t background) : CanvasWidget(nullptr, background)
{
    static MouseOnLogicalPixels s_mouse;
    static bool s_mouseInstalled = false;
    if (!s_mouseInstalled && DisplayFactor() > 1) {
        qApp->installEventFilter(&s_mouse);
        s_mouseInstalled = true;
    }
    SetAccessibleRole(this, QAccessible::Window);  // read by its title
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    maximise();
    canvas().clear();
}

Form::~Form()
{
    std::erase(g_shown, this);
}

void Form::maximise()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && geometry() != screen->geometry())
        setGeometry(screen->geometry());
}

void Form::showCovering()
{
    show();
    // Only X11 lets a program raise its window; a Wayland one cannot take the focus either. Asking where
    // it cannot be done only earns a warning.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        raise();
    if (!OnWayland())
        activateWindow();
}

void Form::setVisible(bool visible)
{
    if (visible) {
        const bool wasFront = !g_shown.empty() && g_shown.back() == this && !m_behind;
        std::erase(g_shown, this);
        // The new role shows first and the old ones go once it is on the screen: a window manager would
        // otherwise show the desktop between the two.
        for (Form* other : g_shown)
            other->putBehind();
        g_shown.push_back(this);
        m_behind = false;
        if (!wasFront || !isVisible()) {
            maximise();
            m_fullScreenAsks = 0;
            // A window merely sized to the screen is tiled, or pushed below a panel, by a window manager.
            setWindowState(windowState() | Qt::WindowFullScreen);
            CanvasWidget::setVisible(true);
        }
        return;
    }
    const bool wasFront = !g_shown.empty() && g_shown.back() == this;
    std::erase(g_shown, this);
    m_behind = false;
    if (wasFront && !g_shown.empty())
        g_shown.back()->bringBack();
    CanvasWidget::setVisible(false);
    letGoOfWindowSoon();
}

void Form::letGoOfWindowSoon()
{
    if (m_keepsWindow)
        return;
    // Not at once: the hiding may come from inside an event of this very window.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() && testAttribute(Qt::WA_WState_Created)) {
            destroy(true, true);
            // The next showing must ask for the full-screen state afresh: the old window had it. (Qt makes
            // the new window here, unshown and without a picture.)
            setWindowState(windowState() & ~Qt::WindowFullScreen);
            ReturnFreeMemory();
        }
    });
}

QWidget* FrontForm()
{
    return g_shown.empty() || !g_shown.back()->isVisible() ? nullptr : g_shown.back();
}

void Form::putBehind()
{
    if (m_behind)
        return;
    m_behind = true;
    // Off the screen once the form in front has drawn itself (paintEvent), or a moment later where it never
    // gets to draw. Not at once: an active window that went inside the showing would hand the focus on from
    // there, where the new front window's handlers could not repaint it.
    QTimer::singleShot(kBehindLingers * 4, this, [this] { goBehindNow(); });
}

void Form::goBehindNow()
{
    if (!m_behind || !isVisible())
        return;
    CanvasWidget::setVisible(false);
    letGoOfWindowSoon();
}

void Form::paintEvent(QPaintEvent* event)
{
    CanvasWidget::paintEvent(event);
    if (FrontForm() != this || std::none_of(g_shown.begin(), g_shown.end(), [](Form* f) { return f->m_behind; }))
        return;
    // A window manager may still be fading the new window in: the old one stays under it meanwhile.
    QTimer::singleShot(kBehindLingers, this, [] { LetFormsBehindGo(); });
}

void LetFormsBehindGo()
{
    for (Form* f : std::vector<Form*>(g_shown))
        f->goBehindNow();
}

void Form::changeEvent(QEvent* event)
{
    CanvasWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || FrontForm() != this || m_fullScreenAsks >= 3)
        return;
    // A window manager may answer the full-screen request with another state (mutter now and then
    // maximises a window the size of the screen): ask again, a few times, unless the person minimised it.
    const auto unwanted = [this] { return !(windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized)); };
    if (!unwanted())
        return;
    ++m_fullScreenAsks;
    QTimer::singleShot(0, this, [this, unwanted] {
        if (FrontForm() == this && unwanted())
            setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
    });
}

void Form::bringBack()
{
    if (!m_behind)
        return;
    m_behind = false;
    if (isVisible())
        return;  // still on the screen: it had not gone yet
    maximise();
    m_fullScreenAsks = 0;
    setWindowState(windowState() | Qt::WindowFullScreen);
    CanvasWidget::setVisible(true);
}

QWidget* Form::designArea()
{
    if (!m_designArea) {
        // Transparent: the form's own drawing shows through; clicks it does not take go on to the form.
        m_designArea = new QWidget(this);
        m_designArea->setGeometry(QRect(designOrigin(), size()));
    }
    return m_designArea;
}

void Form::resizeEvent(QResizeEvent* event)
{
    if (m_designArea)
        m_designArea->setGeometry(QRect(designOrigin(), size()));
    CanvasWidget::resizeEvent(event);
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
}

void TextBox::setColours(uint32_t text, uint32_t background)
{
    SetWidgetColours(this, text, background);
}

bool TextBox::event(QEvent* event)
{
    // Tab moves the focus before any key handler sees it: caught here while a hook wants it.
    if (event->type() == QEvent::KeyPress && tabHook) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            tabHook(key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (keyHook && keyHook(event))
        return;
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (focusOutHook)
        focusOutHook(event->reason());
}

void SetWidgetColours(QWidget* w, uint32_t text, uint32_t background)
{
    text = ReadableColour(text, background);
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, ToQColor(background));
        pal.setColor(group, QPalette::Window, ToQColor(background));
        pal.setColor(group, QPalette::Button, ToQColor(background));
        pal.setColor(group, QPalette::Text, ToQColor(text));
        pal.setColor(group, QPalette::WindowText, ToQColor(text));
        pal.setColor(group, QPalette::ButtonText, ToQColor(text));
    }
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {}

void OptionButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The circle takes the whole height less a pixel above and below, so its ring is never cut.
    const double diameter = std::max(5, std::min(height() - 2, 13));
    const QRectF circle(1, (height() - diameter) / 2.0, diameter, diameter);
    constexpr double kRing = 1.5;
    p.setPen(QPen(Qt::black, kRing));
    p.setBrush(isEnabled() ? Qt::white : QColor(224, 224, 224));
    p.drawEllipse(circle.adjusted(kRing / 2, kRing / 2, -kRing / 2, -kRing / 2));
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        const double dot = diameter * 0.4;
        p.drawEllipse(circle.center(), dot / 2, dot / 2);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.setFont(font());
    const QRect caption(int(circle.right()) + 4, 0, width() - int(circle.right()) - 4, height());
    p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (ShowsFocusMark(this))
        DrawFocusMark(p, rect(), FromQColor(palette().color(QPalette::Window)));
}

void OptionButton::keyPressEvent(QKeyEvent* event)
{
    if (IsPressKey(event) && event->key() != Qt::Key_Space) {
        click();
        return;
    }
    QRadioButton::keyPressEvent(event);
}

bool OptionButton::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

AniPushButton::AniPushButton(QWidget* parent, std::vector<QImage> frames) : QWidget(parent), m_frames(std::move(frames))
{
    setCursor(Qt::PointingHandCursor);
}

void AniPushButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_frames.empty()) {
        const QImage& frame = m_frames[std::size_t(m_frame)];
        DrawSharp(p, rect(), frame, frame.rect());
    }
    if (ShowsFocusMark(this))
        DrawFocusMark(p, rect(), m_frames.empty() ? 0xffffffu : FromQRgb(m_frames[std::size_t(m_frame)].pixel(0, 0)));
}

void AniPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEnabled() || !rect().contains(event->position().toPoint()))
        return;
    press();
}

void AniPushButton::keyPressEvent(QKeyEvent* event)
{
    if (!IsPressKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (isEnabled()) {
        press();
        FocusBackAfterPress(this);
    }
}

void AniPushButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void AniPushButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void AniPushButton::press()
{
    // A short turn through the frames, then the button's work.
    for (std::size_t i = 1; i <= m_frames.size(); ++i) {
        m_frame = int(i % m_frames.size());
        repaint();
        IdleCount(60000);
    }
    if (clicked)
        clicked();
}

}  // namespace klunk
