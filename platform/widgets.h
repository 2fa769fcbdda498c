#pragma once
// The windows and controls the program is built from: full-screen frameless forms and
// picture boxes that own a persistent Canvas, text boxes, labels, option buttons and the
// animated push button. Handlers are plain callbacks set by the program.
// platform/: our layer over Qt.

#include "platform/canvas.h"
#include "platform/sharp_tiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace klunk {

// Whether a device pixel ratio is not a whole number (the design then is drawn sharp).
bool IsFractional(double factor);
// Paints the `source` pixels of `image` over the logical `target`: with nearest pixels at a whole device
// pixel ratio, as every picture always was; at a fractional one "sharp", nearest up to the whole
// enlargement at or above the device size and smoothly down from there.
void DrawSharp(QPainter& p, const QRectF& target, const QImage& image, const QRect& source);
// The same at a given device pixel ratio, for a painter whose own device does not carry it.
void DrawSharpAt(QPainter& p, double factor, const QRectF& target, const QImage& image, const QRect& source);

struct Handlers {
    std::function<void()> click;  // press and release over the widget
    std::function<void()> doubleClick;
    std::function<void(Qt::MouseButton, int, int)> mousePress;  // any button, pixel position
    std::function<void(QKeyEvent*)> key;
    std::function<void()> focusIn;
};

// A window or picture box whose drawing lives in a Canvas and is painted from it.
class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(QWidget* parent = nullptr, uint32_t background = 0);

    Canvas& canvas() { return m_canvas; }
    Handlers& handlers() { return m_handlers; }
    // Picture boxes that size themselves to their picture.
    void setAutoSize(bool on) { m_autoSize = on; }
    // Shows a picture: the canvas becomes the picture (and the widget its size when auto-sizing).
    void setPicture(const QImage& picture);
    void setBackColor(uint32_t colour);
    // Stretches the canvas over the whole widget when painting (an image control that stretches).
    void setStretch(bool on) { m_stretch = on; }
    // For a box that only shows pictures and is never drawn on: each picture is kept at its design
    // size, shared with the bitmap cache, and enlarged to the screen as it is painted, with the same
    // pixels. A long strip is then held once rather than once more at scale² its size.
    void keepPicturesAtDesignSize();
    // Those pictures' tiles drawn sharp at a fractional factor (null for other boxes).
    SharpTiles* sharpTiles() { return m_sharpTiles.get(); }
    // Repaints from the canvas what was drawn into it since the last refresh.
    void refresh();
    // A picture the person presses: Space and Return run the click handler as a click does, and the
    // focus mark shows while the keyboard holds the focus here (see platform/access.h).
    void makePressable(const QString& name, const QString& description, const QString& toolTip);
    // Its picture is read by a screen reader as the text drawn on it, line by line (Canvas::textLines).
    void makeReadable();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Canvas m_canvas;
    Handlers m_handlers;
    bool m_autoSize = false;
    bool m_stretch = false;
    bool m_pressed = false;
    bool m_pressable = false;
    // Only for a box kept at its design size: its pictures drawn sharp at a fractional factor, kept.
    std::unique_ptr<SharpTiles> m_sharpTiles;
};

// The screen the controls were laid out for: on a larger one they keep together, centred.
inline constexpr int kDesignWidth = 640;
inline constexpr int kDesignHeight = 480;
// Where the design's top left stands in a window of that size: centred, never off its top or left.
QPoint DesignOrigin(QSize window);

// A borderless top-level window covering the primary screen, in the window manager's full-screen state.
// The forms shown stack in the order shown; only the front one is on the screen, so a window manager
// without raising (Wayland) shows what the program means, and a switcher offers one window. Hiding the
// front one brings back the one behind it.
class Form : public CanvasWidget {
    friend void LetFormsBehindGo();

public:
    explicit Form(const QString& title, uint32_t background);
    ~Form() override;
    // Sized to the screen (also where no window manager gives the full-screen state).
    void maximise();
    // Shown in front of every other form.
    void showCovering();
    void setVisible(bool visible) override;
    // Parent of the controls placed in design pixels: it stands at DesignOrigin() and follows the window.
    // Made on first use: a form without such controls keeps none.
    QWidget* designArea();
    QPoint designOrigin() const { return DesignOrigin(size()); }
    // Off the screen, a form lets go of its window on the display and with it the screenful of memory that
    // holds the window's picture; shown again, it gets a new one and paints it from its canvas. The main
    // window, off the screen only while another role shows, keeps its own.
    void setKeepsWindowWhenHidden(bool keep) { m_keepsWindow = keep; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // How long, in milliseconds, a form that went behind stays on the screen after the new front form drew.
    static constexpr int kBehindLingers = 250;
    void putBehind();
    void goBehindNow();
    void bringBack();
    void letGoOfWindowSoon();
    int m_fullScreenAsks = 0;
    QWidget* m_designArea = nullptr;
    bool m_keepsWindow = false;
    bool m_behind = false;  // shown for the program, kept off the screen behind a later form
};

// Takes the forms behind the front one off the screen now, not after their usual moment: for a caller whose
// front form has drawn and who is about to hold the event loop.
void LetFormsBehindGo();

// The form on the screen in front (none when no form shows). A message box stands over it as its own: a
// window manager keeps a box that belongs to no window behind a full-screen one.
QWidget* FrontForm();

// A text box: colours, and hooks for the keys it takes and for losing the focus.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent);
    void setColours(uint32_t text, uint32_t background);
    // Return true to swallow the key.
    std::function<bool(QKeyEvent*)> keyHook;
    std::function<void(Qt::FocusReason)> focusOutHook;
    // When set, Tab (true) and Shift+Tab (false) come here instead of moving the focus.
    std::function<void(bool forward)> tabHook;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

void SetWidgetColours(QWidget* w, uint32_t text, uint32_t background);

// An option button drawn as the design has it: a whole white circle with a dark ring (and a dark dot when
// selected) that fits the button's height, however small, then the caption. A click anywhere on it selects it.
class OptionButton : public QRadioButton {
public:
    OptionButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Return selects it too, as Space does.
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};

// The animated push button: shows its frames, and on a click cycles them once, then runs
// its click handler.
class AniPushButton : public QWidget {
public:
    AniPushButton(QWidget* parent, std::vector<QImage> frames);
    std::function<void()> clicked;
    int frame() const { return m_frame; }
    // What a click does: the turn through the frames, then the click handler. Space and Return do it too.
    void press();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::vector<QImage> m_frames;
    int m_frame = 0;
};

}  // namespace klunk
