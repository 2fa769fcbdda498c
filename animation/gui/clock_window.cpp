#include "animation/gui/clock_window.h"

#include "animation/gui/movpic.h"
#include "animation/random.h"
#include "animation/sky.h"
#include "platform/bitmaps.h"
#include "platform/colour.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/services.h"
#include "platform/text.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace klunk {

namespace {
std::unique_ptr<Form4> g_clock;

constexpr uint32_t kClockBackground = Rgb(0, 0, 255);
constexpr uint32_t kClockText = Rgb(255, 128, 0);
constexpr qint64 kFrameNs = 1'000'000'000 / 60;
// How often a frame loop held still by a waiting handler looks again.
constexpr int kStillCheckMs = 20;

// Qt's raster engine hands a drawing of 96 rows or more to worker threads, which it starts
// afresh each time: for a picture as small as the airship that costs far more than the
// drawing. In strips of 50 rows it stays on this thread, with the same pixels.
constexpr int kStripRows = 50;

void CopyInStrips(Canvas& c, const QImage& picture, int x, int y, int width, CopyOp op)
{
    for (int top = 0; top < picture.height(); top += kStripRows) {
        const int rows = std::min(kStripRows, picture.height() - top);
        c.copyFrom(picture, x, y + top, width, rows, 0, top, picture.width(), rows, op);
    }
}

// The sky stretched over the window: each window pixel takes the picture pixel it falls on,
// so rows and columns are repeated or dropped, never blended. Done here rather than by the
// raster engine, which would spread it over freshly started threads every pan step.
void StretchSky(QImage& sky, const QImage& picture, const SkySource& source)
{
    if (source.shownWidth <= 0 || source.destWidth <= 0)
        return;
    const int W = std::min(source.destWidth, sky.width()), H = sky.height();
    std::vector<int> column(static_cast<std::size_t>(W));
    for (int x = 0; x < W; ++x)
        column[std::size_t(x)] = source.left + int((x + 0.5) * source.shownWidth / source.destWidth);
    for (int y = 0; y < H; ++y) {
        const int row = std::min(picture.height() - 1, int((y + 0.5) * picture.height() / H));
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        auto* to = reinterpret_cast<QRgb*>(sky.scanLine(y));
        for (int x = 0; x < W; ++x)
            to[x] = from[column[std::size_t(x)]];
    }
}

QRect ToQRect(const PixelRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

int Seconds()
{
    return Services().clock->secondsSinceMidnight();
}
}  // namespace

Form4::Form4() : Form("TikkrV1", kClockBackground)
{
    canvas().setFont(SansSerifFont(8.25, true));
    canvas().setForeColor(kClockText);
    setEnabled(false);
    handlers().click = [this] { close(); };
    handlers().focusIn = [this] {
        // The focus that showing the window gives is the one whose set-up open() ran already.
        if (m_focusOwed) {
            m_focusOwed = false;
            return;
        }
        setUp();
    };

    m_frameTimer.setObjectName("ClockFrameTimer");
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_frameTimer, &QTimer::timeout, this, [this] { frameTick(); });
    m_clock.start();
    m_frameLog = qEnvironmentVariableIsSet("KLUNK_CLOCK_FRAMES");

    // Loading the window starts its clock timer.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Tick(); });
    Timer1->start(10);
}

FlightArea Form4::area() const
{
    return {width(), height(), Picture3.isNull() ? 100 : Picture3.width(), Picture3.isNull() ? 100 : Picture3.height()};
}

void Form4::open()
{
    if (MainForm().Sndon->isChecked())
        PlaySound(FromLocalText(G().HomePath + "snd2.wav"), true);
    setEnabled(true);
    showCovering();
    setFocus();
    // Without a focus event yet (it may come later, or not at all without a window manager),
    // the set-up starts here, on behalf of that focus.
    if (!hasFocus()) {
        setUp();
        m_focusOwed = true;
    }
    // The first tick comes at once, the next time events are handled.
    Timer1->start(0);
    // The main window's animation stands still while the clock is open.
    StopMovPic();
    MainForm().hide();
    Randomize(Seconds());
    G().SkyZoom = DrawSkyZoom();
}

void Form4::close()
{
    PlaySound("ding.wav", false);
    hide();
    MainForm().showCovering();
    setEnabled(false);
    // The frame loop never resumes; the next opening starts a new one.
    m_frameTimer.stop();
    m_frameShown = false;
    m_focusOwed = false;
    MovPic();
}

void Form4::setUp()
{
    ++m_setUps;
    Randomize(Seconds());
    Picture1 = LoadBitmap("tikkr1", QSize(100, 100)).convertToFormat(QImage::Format_RGB32);
    Picture2 = LoadBitmap("tikkr2", QSize(100, 100)).convertToFormat(QImage::Format_RGB32);
    chooseSky();
    Picture3 = QImage(Picture1.size(), QImage::Format_RGB32);
    canvas().resize(width(), height());

    // A new loop: it starts with a new flight over a window drawn afresh.
    m_newFlight = true;
    m_frameShown = false;
    m_redrawAll = true;
    m_nextFrameNs = m_clock.nsecsElapsed();
    m_frameTimer.start(0);
}

void Form4::chooseSky()
{
    const SkyChoice choice = ChooseSky(Services().clock->now().time().hour());
    m_nightSky = choice.nightSky;
    if (m_skyName == choice.picture && !Picture4.isNull())
        return;
    m_skyName = choice.picture;
    Picture4 = LoadBitmap(choice.picture, QSize(kSkyWidth, kSkyHeight)).convertToFormat(QImage::Format_RGB32);
    ++m_skyGeneration;
}

void Form4::Timer1Tick()
{
    const int hour = Services().clock->now().time().hour();
    int ticks = m_skyTicks;
    if (SkyTimerTick(ticks, hour))
        chooseSky();
    m_skyTicks = ticks;
    Timer1->setInterval(1000);
    if (m_frameLog)
        std::fprintf(stderr, "clock frames %ld at %lld ms\n", m_frames, static_cast<long long>(m_clock.elapsed()));
}

void Form4::frameTick()
{
    m_deepest = std::max(m_deepest, ++m_depth);
    if (HandlerWaiting()) {
        m_frameTimer.start(kStillCheckMs);
    } else {
        stepFrame();
        scheduleNextFrame();
    }
    --m_depth;
}

void Form4::scheduleNextFrame()
{
    // At most 60 frames a second, without drifting; a late frame does not make the next ones hurry.
    const qint64 now = m_clock.nsecsElapsed();
    m_nextFrameNs = std::max(m_nextFrameNs + kFrameNs, now);
    m_frameTimer.start(int((m_nextFrameNs - now + 999'999) / 1'000'000));
}

void Form4::finishFrame()
{
    if (!m_frameShown)
        return;
    // The last step of DrawAirship, after its yield.
    canvas().copyFrom(Picture3, m_saved.x(), m_saved.y());
    m_frameShown = false;
    AdvanceFlight(m_flight);
    if (FlightOver(m_flight, area()))
        m_newFlight = true;
}

void Form4::stepFrame()
{
    finishFrame();
    if (m_newFlight) {
        m_flight = PickFlight(area());
        m_flight.speed = DrawFlightSpeed();
        m_newFlight = false;
    }
    m_dirty = QRegion();
    DrawSky();
    DrawAirship();
    m_frameShown = true;
    ++m_frames;
    // Show the frame: only what changed goes to the screen.
    update(m_dirty);
}

void Form4::drawn(const QRect& r)
{
    const QRect inside = r.intersected(rect());
    if (inside.isEmpty())
        return;
    m_overlay.push_back(inside);
    m_dirty += inside;
}

void Form4::DrawSky()
{
    const int W = width(), H = height();
    const SkySource source = SkyFrame(m_skyPan, G().SkyZoom, W, Seconds());
    const SkyKey key{m_skyGeneration, source.left, source.width, W, H};
    Canvas& c = canvas();
    if (key != m_skyKey) {
        // Rows and columns repeated or dropped, never blended.
        m_sky = QImage(W, H, QImage::Format_RGB32);
        m_sky.fill(ToQColor(c.backColor()));
        StretchSky(m_sky, Picture4, source);
        m_skyKey = key;
        m_redrawAll = true;
    }
    if (m_redrawAll) {
        c.copyFrom(m_sky, 0, 0);
        m_dirty = QRegion(rect());
        m_redrawAll = false;
    } else {
        // The sky is where it was: put it back only where the last frame drew over it.
        for (const QRect& r : m_overlay) {
            c.copyFrom(m_sky, r.x(), r.y(), r.width(), r.height(), r.x(), r.y(), r.width(), r.height(), CopyOp::Copy);
            m_dirty += r;
        }
    }
    m_overlay.clear();
}

void Form4::DrawAirship()
{
    const FlightArea a = area();
    const AirshipFrame frame = PlanAirship(m_flight, m_lights, m_nightSky, a);
    Canvas& c = canvas();

    // The background under the airship is the sky just drawn, which the cache holds as it is.
    m_saved = ToQRect(frame.saved);
    Picture3 = m_sky.copy(m_saved);

    // The mask blacks out the airship's place, then the airship goes in; mirrored, it lies left of x.
    const int left = frame.mirrored ? frame.pictureX + a.w : frame.pictureX;
    const int across = frame.mirrored ? -a.w : a.w;
    CopyInStrips(c, Picture1, left, frame.pictureY, across, CopyOp::And);
    CopyInStrips(c, Picture2, left, frame.pictureY, across, CopyOp::Or);
    QRect ship = QRect(frame.pictureX, frame.pictureY, a.w, a.h).united(m_saved);

    c.setFilled(true);
    const uint32_t textColour = c.foreColor();
    for (const Light& light : frame.lights) {
        c.setForeColor(light.colour);
        c.setFillColor(light.colour);
        c.circle(light.x, light.y, 2);
        ship = ship.united(QRect(light.x - 3, light.y - 3, 7, 7));
    }

    const uint32_t fillColour = c.fillColor();
    c.setFillColor(kSearchlightGrey);
    c.setDrawMode(DrawMode::NotXor);
    if (frame.searchlight) {
        c.setForeColor(kSearchlightGrey);
        // The pie slice row by row: a pie with its outline would go through the raster engine's
        // slow per-pixel path and its worker threads, and toggle its edge pixels twice. One row
        // at a time each pixel of the slice is not-xored exactly once.
        for (const PixelRow& row : SearchlightRows(frame, a))
            c.filledRectangle(row.x0, row.y, row.x1, row.y, kSearchlightGrey);
        for (const PixelRect& band : SearchlightBands(frame, a))
            drawn(ToQRect(band));
    }
    c.setDrawMode(DrawMode::Copy);
    c.setFillColor(fillColour);

    c.setCurrentPos(frame.textX, frame.textY);
    c.setForeColor(textColour);
    PrintTime();
    drawn(ship);
}

void Form4::PrintTime()
{
    Canvas& c = canvas();
    c.setForeColor(NextTimeColour(c.foreColor()));
    const QTime now = Services().clock->now().time();
    const QString text = QString::fromStdString(TimeText(now.hour(), now.minute()));
    const QRect where(RoundPixel(c.currentX()) - 1, RoundPixel(c.currentY()) - 1, c.textWidth(text) + 3,
                      c.textHeight() + 2);
    c.print(text, c.currentX());
    drawn(where);
}

Form4& ClockWindow()
{
    if (!g_clock) {
        g_clock = std::make_unique<Form4>();
        // The clock window reaches for the main window: it goes first.
        BeforeFormsGo(DestroyClockWindow);
    }
    return *g_clock;
}

void DestroyClockWindow()
{
    g_clock.reset();
}

void OpenClockWindow()
{
    if (!MainForm().Picture13->isEnabled())
        return;
    BlinkBearThen([] { ClockWindow().open(); });
}

}  // namespace klunk
