#include "platform/bitmaps.h"
#include "platform/display_scale.h"
#include "shell/gui/main_screen.h"
#include "stage/gui/intro_screen.h"
#include "tests/shell/shell_fixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

// Run at the fractional factors of 1366 × 768 (1.6) and 1920 × 1080 (2.25), and at a whole one, where
// the window must show its canvases' pixels unchanged.
namespace klunk::test {
namespace {

class SharpScaleTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ShowIntroScreen();
        DrawMainScreen();
        EnableControls();
        MainForm().showCovering();
    }
    static double factor() { return QGuiApplication::primaryScreen()->devicePixelRatio(); }
};

// The window at the whole factor n from its canvases and pictures: the 1:1 design with each pixel an n × n
// block (and its text drawn at that size); the controls Qt draws itself (text boxes, labels, option
// buttons) are marked in `native`, in logical pixels, to be left out.
QImage DesignPicture(QWidget& form, int n, QRegion& native)
{
    auto& top = static_cast<CanvasWidget&>(form);
    QImage out = top.canvas().image().copy(QRect(QPoint(0, 0), form.size() * n));
    out.setDevicePixelRatio(1);
    QPainter p(&out);
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form))
            continue;
        const QRect box(w->mapTo(&form, QPoint(0, 0)), w->size());
        if (auto* c = dynamic_cast<CanvasWidget*>(w)) {
            QImage pixels = c->canvas().image();
            pixels.setDevicePixelRatio(1);
            if (c->canvas().scale() != n)  // kept at the design size
                pixels = pixels.scaled(pixels.size() * n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            p.drawImage(box.topLeft() * n, pixels, QRect(QPoint(0, 0), box.size() * n));
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QRadioButton*>(w) ||
                   dynamic_cast<AniPushButton*>(w)) {
            native += box;
        }
    }
    return out;
}

// An independent sharp bilinear: from the picture at the whole factor n at or above f, bilinear down to
// the device pixel's centre.
QRgb SharpSample(const QImage& big, double f, int n, int dx, int dy, QPoint from = {})
{
    auto axis = [&](int d, int size, int& a, int& b, double& t, int start) {
        const double pos = (d + 0.5) / f * n - 0.5 + start;
        const int i = int(std::floor(pos));
        t = pos - i;
        a = std::clamp(i, 0, size - 1);
        b = std::clamp(i + 1, 0, size - 1);
    };
    int x0, x1, y0, y1;
    double tx, ty;
    axis(dx, big.width(), x0, x1, tx, from.x());
    axis(dy, big.height(), y0, y1, ty, from.y());
    auto mix = [&](auto channel) {
        const double top = channel(big.pixel(x0, y0)) * (1 - tx) + channel(big.pixel(x1, y0)) * tx;
        const double bottom = channel(big.pixel(x0, y1)) * (1 - tx) + channel(big.pixel(x1, y1)) * tx;
        return int(std::lround(top * (1 - ty) + bottom * ty));
    };
    return qRgb(mix([](QRgb c) { return qRed(c); }), mix([](QRgb c) { return qGreen(c); }),
                mix([](QRgb c) { return qBlue(c); }));
}

int Distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// `shown` is `big` (the design enlarged by the whole factor n) brought down to the fractional factor f sharp:
// one colour hard inside each enlarged pixel, and where colours meet the independent sharp sample or, a
// device pixel off where Qt rounds a widget's place, a blend of the pixels at hand. `native` (logical pixels)
// is left out. The device pixels start at `from`, in enlarged pixels of `big`.
void ExpectSharp(const QImage& shown, const QImage& big, double f, int n, const QRegion& native = {}, QPoint from = {})
{
    int cores = 0;
    int blended = 0;
    const double k = n / f;  // enlarged pixels per device pixel
    for (int dy = 0; dy < shown.height(); ++dy) {
        for (int dx = 0; dx < shown.width(); ++dx) {
            // The enlarged pixels this device pixel and its neighbours reach.
            const QRect touched =
                QRect(QPoint(int(std::floor((dx - 1) * k)), int(std::floor((dy - 1) * k))) + from,
                      QPoint(int(std::ceil((dx + 2) * k)) - 1, int(std::ceil((dy + 2) * k)) - 1) + from) &
                big.rect();
            const QRect logical(touched.topLeft() / n, touched.bottomRight() / n);
            if (native.intersects(logical.adjusted(-1, -1, 1, 1)))
                continue;
            const QRgb got = shown.pixel(dx, dy);
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int y = touched.top(); y <= touched.bottom(); ++y)
                for (int x = touched.left(); x <= touched.right(); ++x) {
                    const QRgb c = big.pixel(x, y);
                    const int ch[3] = {qRed(c), qGreen(c), qBlue(c)};
                    for (int j = 0; j < 3; ++j) {
                        lo[j] = std::min(lo[j], ch[j]);
                        hi[j] = std::max(hi[j], ch[j]);
                    }
                }
            if (lo[0] == hi[0] && lo[1] == hi[1] && lo[2] == hi[2]) {
                // Inside one colour: that colour, hard.
                ASSERT_EQ(got, qRgb(lo[0], lo[1], lo[2])) << dx << "," << dy;
                ++cores;
                continue;
            }
            if (Distance(got, SharpSample(big, f, n, dx, dy, from)) <= 2)
                continue;
            // Otherwise only a blend of the pixels at hand, where colours meet (one device pixel off at a
            // widget's edge, where Qt rounds its place).
            const int g[3] = {qRed(got), qGreen(got), qBlue(got)};
            for (int j = 0; j < 3; ++j)
                ASSERT_TRUE(g[j] >= lo[j] - 2 && g[j] <= hi[j] + 2)
                    << "not a blend of its neighbours at " << dx << "," << dy;
            ++blended;
        }
    }
    EXPECT_GT(cores, shown.width() * shown.height() / 4);
    EXPECT_LT(blended, shown.width() * shown.height() / 50);
}

TEST_F(SharpScaleTest, ShownAsTheDesignEnlargedSharp)
{
    const double f = factor();
    const int n = SurfaceScale(f);
    Form1& form = MainForm();
    QRegion native;
    const QImage big = DesignPicture(form, n, native);
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_NEAR(shown.width(), form.width() * f, 1.0);
    ASSERT_NEAR(shown.height(), form.height() * f, 1.0);
    if (qEnvironmentVariableIsSet("KLUNK_TEST_SAVE_PICTURES")) {
        shown.save(QStringLiteral("/tmp/klunk-sharp-shown.png"));
        big.save(QStringLiteral("/tmp/klunk-sharp-big.png"));
    }
    ExpectSharp(shown, big, f, n, native);
}

// The aquarium's strip, a step at a time past every placement of a design pixel on the device grid twice:
// each frame is the strip's part in view brought down sharp, and a frame made from pieces kept from an
// earlier step is the frame drawn afresh.
TEST_F(SharpScaleTest, StripStepsStaySharpAtEveryPlacement)
{
    const double f = factor();
    if (!IsFractional(f))
        GTEST_SKIP() << "whole factor: the strip is shifted on the screen";
    const int n = SurfaceScale(f);
    Form1& form = MainForm();
    form.Frame1->setGeometry(form.Picture1->x() + 252, form.Picture1->y() + 30, 83, 100);
    form.Frame1->show();
    const QImage strip =
        ScreenBitmap(QStringLiteral("feeshie3"), QSize(4980, 100)).convertToFormat(QImage::Format_RGB32);
    form.Picture3->setPicture(strip);
    form.Picture3->show();
    const int placements = SharpTiles::Placements(f);
    ASSERT_GT(placements, 0);
    for (int step = 0; step < 2 * placements + 1; ++step) {
        const int left = -72 - step;
        form.Picture3->move(left, 0);
        const QImage shown = form.Frame1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // With the design pixel either side of the frame, whose blend reaches its edge.
        const QImage big =
            strip.copy(-left - 1, 0, 85, 100).scaled(85 * n, 100 * n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        SCOPED_TRACE(left);
        ExpectSharp(shown, big, f, n, {}, QPoint(n, 0));
        form.Picture3->sharpTiles()->clear();
        EXPECT_EQ(form.Frame1->grab().toImage().convertToFormat(QImage::Format_RGB32), shown);
    }
}

// Where no control stands, the window shows its canvas's device pixels as they are.
TEST_F(SharpScaleTest, WholeFactorsShowTheCanvasUnchanged)
{
    if (IsFractional(factor()))
        GTEST_SKIP() << "fractional factor";
    Form1& form = MainForm();
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int s = form.canvas().scale();
    QRegion controls;
    for (QWidget* w : form.findChildren<QWidget*>())
        if (w->isVisibleTo(&form))
            controls += QRect(w->mapTo(&form, QPoint(0, 0)), w->size());
    const QImage& pixels = form.canvas().image();
    int compared = 0;
    for (int y = 0; y < form.height() * s; ++y)
        for (int x = 0; x < form.width() * s; ++x)
            if (!controls.contains(QPoint(x, y) / s)) {
                ASSERT_EQ(shown.pixel(x, y), pixels.pixel(x, y)) << x << "," << y;
                ++compared;
            }
    EXPECT_GT(compared, 1000);
}

// Takes the presses and releases the windows deliver, noting who got them, so that no button acts.
class PressCatcher : public QObject {
public:
    QObject* pressed = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;  // the window hands them on to its widgets
        if (event->type() == QEvent::MouseButtonPress)
            pressed = watched;
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    }
};

void PressWindow(QWindow* window, QPointF at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, window->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
}

// Presses at the first, middle and last device pixel inside each button reach that button.
TEST_F(SharpScaleTest, ClicksLandOnEveryButton)
{
    const double f = factor();
    Form1& form = MainForm();
    QWindow* window = form.windowHandle();
    ASSERT_NE(window, nullptr);
    PressCatcher catcher;
    qApp->installEventFilter(&catcher);
    const auto pictures = form.pictureButtons();
    std::vector<QWidget*> buttons(pictures.begin(), pictures.end());
    buttons.insert(buttons.end(), {form.AniPushButton1, form.AniPushButton2, form.AniPushButton3});
    for (QWidget* button : buttons) {
        const QRect box(button->mapTo(&form, QPoint(0, 0)), button->size());
        // The first and last device pixels whose middles lie on the button.
        const int left = int(std::ceil(box.left() * f - 0.5)), right = int(std::ceil((box.right() + 1) * f - 0.5)) - 1;
        const int top = int(std::ceil(box.top() * f - 0.5)), bottom = int(std::ceil((box.bottom() + 1) * f - 0.5)) - 1;
        for (const QPoint device :
             {QPoint(left, top), QPoint((left + right) / 2, (top + bottom) / 2), QPoint(right, bottom)}) {
            catcher.pressed = nullptr;
            const QPointF at((device.x() + 0.5) / f, (device.y() + 0.5) / f);
            PressWindow(window, at);
            // The buttons of the bar overlap by a pixel: the later one is on top there.
            QWidget* expected = form.childAt(QPoint(int(at.x()), int(at.y())));
            EXPECT_TRUE(expected == button || expected->parentWidget() == button->parentWidget());
            EXPECT_EQ(catcher.pressed, expected)
                << button->accessibleName().toStdString() << " at device " << device.x() << "," << device.y();
        }
    }
    qApp->removeEventFilter(&catcher);
}

}  // namespace
}  // namespace klunk::test
