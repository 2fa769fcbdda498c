/*
 * Exercises the clock window, where airships fly over a sky, and its hand-over with the main
 * window. Some tests let the real timers run and wait with runUntil. Others stop both timers
 * through openHeld, set a flight with place, call stepFrame and finishFrame themselves and read
 * pixels off the canvas. In those the order matters: stepFrame draws, and finishFrame puts the
 * background back and advances the flight. Time and sounds come from the fixture's services;
 * globals and forms are made afresh for each test.
 */
#include "animation/gui/clock_window.h"
#include "animation/gui/movpic.h"
#include "platform/bitmaps.h"
#include "platform/events.h"
#include "resources/airship_art.h"
#include "shell/gui/startup.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "tests/support/test_services.h"

#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace klunk::test {
namespace {

// Colours are numbers of the form 0xBBGGRR, red in the lowest byte: 8947848 is 0x888888 and 65535
// is 0x00FFFF, full red and green.
constexpr uint32_t kGrey = 8947848;
constexpr uint32_t kYellow = 65535;

class ClockWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        CreateForms();
        WireMainWindow();
        G().HomePath = "/home/bear/";
        MainForm().showCovering();
        // An enabled Picture13 marks start-up as over; while it is disabled, a double-click on the
        // main window does nothing.
        MainForm().Picture13->setEnabled(true);
        setTime(12, 0, 0);
    }
    void TearDown() override { DestroyForms(); }

    void setTime(int h, int m, int s) { services.clock.time = QDateTime(QDate(2026, 3, 7), QTime(h, m, s)); }
    // Runs the event loop until done holds, and returns false on a timeout, so callers have to
    // check the result.
    static bool runUntil(const std::function<bool()>& done, int timeoutMs = 3000)
    {
        return QTest::qWaitFor(done, timeoutMs);
    }
    // Opens the window without the bear's blink and takes the frame loop over: the test steps it.
    Form4& openHeld()
    {
        Form4& w = ClockWindow();
        w.open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));  // the focus, and the set-up it brings
        w.frameTimer().stop();
        w.Timer1->stop();
        w.stepFrame();  // the loop's first flight is picked
        w.finishFrame();
        // Opening may leave any zoom from 1 to 6, and pixel comparisons need the same sky each
        // time.
        w.skyPan() = 5;
        G().SkyZoom = 2;
        // The frame above has already used the lights; from zero, the next red, green or white one
        // starts bright.
        w.lights() = {};
        return w;
    }
    // A flight of the kind at (x, y) for the next frame; straight ones stand still there.
    static void place(Form4& w, int kind, float x, float y)
    {
        w.finishFrame();  // the last frame's advance comes before, not after
        Flight f = FlightOfKind(kind, 0.5, w.area());
        f.x = x;
        f.y = y;
        // Kind 8 ignores the speed and still moves one pixel right per advance, so its place holds
        // for the next frame only.
        f.speed = 0;
        w.setFlight(f);
    }
    static std::vector<uint32_t> pixels(Form4& w, QRect r)
    {
        // QRect's right() and bottom() are inclusive, hence <= in both loops. Pixels are stored
        // row by row: (x, y) sits at (y - top) * width + x - left.
        std::vector<uint32_t> out;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                out.push_back(w.canvas().point(x, y));
        return out;
    }
    static int count(Form4& w, QRect r, uint32_t colour)
    {
        int n = 0;
        for (uint32_t p : pixels(w, r))
            n += p == colour;
        return n;
    }

    TestServices services;
};

TEST_F(ClockWindowTest, DoubleClickBeforeStartUpIsOverDoesNothing)
{
    MainForm().Picture13->setEnabled(false);
    QTest::mouseDClick(&MainForm(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(MainForm().isVisible());
    EXPECT_TRUE(services.sound.played.empty());
    EXPECT_TRUE(MainForm().findChildren<QTimer*>("Timer1").empty());
}

TEST_F(ClockWindowTest, DoubleClickBlinksTheBearThenShowsTheSkyWithTheTune)
{
    Form1& f = MainForm();
    f.Sndon->setChecked(true);
    MovPic();
    G().SkyZoom = 0;
    bool upsideDown = false;
    // The double-click returns only after the blink, so the upside-down picture has to be caught
    // by a timer firing in the event loop that runs meanwhile.
    QTimer::singleShot(200, [&] {
        upsideDown = f.Picture2->canvas().logicalImage() ==
                     LoadBitmap("brumbtoo", QSize(83, 100)).convertToFormat(QImage::Format_RGB32);
    });
    QTest::mouseDClick(&f, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(upsideDown) << "the bear blinks first";

    Form4& w = ClockWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(w.windowTitle(), "TikkrV1");
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0].file, "/home/bear/snd2.wav");
    EXPECT_TRUE(services.sound.played[0].looped);
    EXPECT_GE(G().SkyZoom, 1);
    EXPECT_LE(G().SkyZoom, 6);
    EXPECT_EQ(w.skyName(), "long1");
    EXPECT_EQ(w.nightSky(), 0);

    const long steps = MovPicCounts().steps;
    const long frames = w.frames();
    ASSERT_TRUE(runUntil([&] { return w.frames() > frames + 5; }));
    EXPECT_EQ(MovPicCounts().steps, steps) << "the main window's animation stands still";
    EXPECT_TRUE(runUntil([&] { return w.skyTicks() >= 1; })) << "the first tick comes at once";
    EXPECT_EQ(w.Timer1->interval(), 1000);
}

TEST_F(ClockWindowTest, WithSoundOffTheWindowOpensSilently)
{
    MainForm().off->setChecked(true);
    OpenClockWindow();
    EXPECT_TRUE(ClockWindow().isVisible());
    EXPECT_TRUE(services.sound.played.empty());
}

TEST_F(ClockWindowTest, ClickClosesAndVisitsNeverNest)
{
    Form1& f = MainForm();
    MovPic();
    // Repeated visits show what would pile up: a frame loop running inside another would raise
    // deepestNesting, and a timer made per visit would raise the count of QTimer children.
    for (int visit = 0; visit < 3; ++visit) {
        ClockWindow().open();
        Form4& w = ClockWindow();
        const long frames = w.frames();
        ASSERT_TRUE(runUntil([&] { return w.frames() > frames + 3; }));
        const float pan = w.skyPan();

        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(300, 200));
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.isEnabled());
        EXPECT_TRUE(f.isVisible());
        ASSERT_FALSE(services.sound.played.empty());
        EXPECT_EQ(services.sound.played.back().file, "ding.wav");
        EXPECT_FALSE(services.sound.played.back().looped);

        // Compared again once the aquarium has made at least three more steps, which gives a stray
        // frame time to show up.
        const long closedAt = w.frames();
        const long steps = MovPicCounts().steps;
        ASSERT_TRUE(runUntil([&] { return MovPicCounts().steps > steps + 2; })) << "the aquarium moves again";
        EXPECT_EQ(w.frames(), closedAt) << "the frame loop never resumes";
        EXPECT_TRUE(w.Timer1->isActive()) << "the clock timer keeps ticking";
        EXPECT_EQ(w.skyPan(), pan) << "the sky pans on from where it stood";
    }
    EXPECT_EQ(ClockWindow().deepestNesting(), 1);
    EXPECT_EQ(MovPicCounts().deepestNesting, 1);
    EXPECT_EQ(ClockWindow().findChildren<QTimer*>().size(), 1u);
}

TEST_F(ClockWindowTest, FramesStandStillWhileAHandlerWaits)
{
    Form4& w = ClockWindow();
    w.open();
    ASSERT_TRUE(runUntil([&] { return w.frames() > 3; }));
    bool answered = false;
    long before = 0, after = -1;
    // This runs inside WaitUntil's loop, so the count is taken when the handler is already
    // waiting; 200 ms later it must be unchanged.
    QTimer::singleShot(0, [&] { before = w.frames(); });
    QTimer::singleShot(200, [&] {
        after = w.frames();
        answered = true;
    });
    WaitUntil([&] { return answered; });
    EXPECT_EQ(after, before);
    EXPECT_TRUE(runUntil([&] { return w.frames() > after; }));
}

TEST_F(ClockWindowTest, TimerChoosesTheSkyFromTheSeventhTick)
{
    setTime(17, 59, 59);
    Form4& w = openHeld();
    EXPECT_EQ(w.skyName(), "long1");
    setTime(19, 0, 0);
    // The clock already says 19:00, yet the sky chosen at 17:59:59 stays through tick 6. The loop
    // goes by skyTicks, so a tick already made while opening does no harm.
    while (w.skyTicks() < 6) {
        w.Timer1Tick();
        EXPECT_EQ(w.skyName(), "long1") << "tick " << w.skyTicks();
    }
    w.Timer1Tick();
    EXPECT_EQ(w.skyName(), "nisky1");
    EXPECT_EQ(w.nightSky(), 1);
    EXPECT_EQ(w.skyTicks(), 7);
}

// A point on the beam of an airship facing right at (100, 100): ahead of it and a little down.
QPoint OnTheBeam()
{
    // 6.075 is the middle of the beam's angles, 6.0 to 6.15, and (160, 170) is its apex, 60 right
    // of and 70 below the flight's position. Screen y grows downwards, hence the minus below; the
    // point comes out as (405, 222).
    const double a = 6.075, r = 250;
    return {int(std::lround(160 + r * std::cos(a))), int(std::lround(170 - r * std::sin(a)))};
}

TEST_F(ClockWindowTest, SearchlightOnlyOnTwilightAndNightSkies)
{
    struct Case {
        int hour;
        bool beam;
    };
    for (const Case c : {Case{12, false}, Case{18, true}, Case{21, true}}) {
        SCOPED_TRACE(c.hour);
        setTime(c.hour, 0, 0);
        Form4& w = openHeld();
        place(w, 0, 100, 100);
        w.stepFrame();
        const QPoint p = OnTheBeam();
        const uint32_t lit = w.canvas().point(p.x(), p.y());
        place(w, 0, -1000, 100);  // far away: its beam misses the point
        w.stepFrame();
        const uint32_t sky = w.canvas().point(p.x(), p.y());
        // The complement also sets the top byte, which the mask removes: over a black sky the beam
        // gives 0x777777.
        if (c.beam)
            EXPECT_EQ(lit, ~(kGrey ^ sky) & 0xffffff) << "not-xor of the grey over the sky";
        else
            EXPECT_EQ(lit, sky);
        w.close();
    }
}

TEST_F(ClockWindowTest, BackgroundUnderTheAirshipComesBackExactly)
{
    for (int kind : {0, 2, 8}) {
        SCOPED_TRACE(kind);
        setTime(21, 0, 0);
        Form4& w = openHeld();
        const QRect around(180, 130, 260, 140);
        place(w, kind, -1000, 150);
        w.stepFrame();
        const auto clean = pixels(w, around);

        place(w, kind, 300, 150);
        w.stepFrame();
        EXPECT_NE(pixels(w, around), clean) << "the airship is drawn";
        w.finishFrame();
        // The saved square starts at x plus the flight's ox: 300 - 99 = 201 for kind 2, 300 + 2 =
        // 302 for kind 8, and 300 for kind 0.
        const int left = kind == 2 ? 201 : kind == 8 ? 302 : 300;
        const QRect saved(left, 150, 100, 100);
        // Cuts the saved square out of the earlier snapshot by its row-by-row index: (201, 150) is
        // at (150 - 130) * 260 + 201 - 180 = 5221.
        const auto cleanSaved = [&] {
            std::vector<uint32_t> out;
            for (int y = saved.top(); y <= saved.bottom(); ++y)
                for (int x = saved.left(); x <= saved.right(); ++x)
                    out.push_back(clean[std::size_t((y - around.top()) * around.width() + x - around.left())]);
            return out;
        }();
        EXPECT_EQ(pixels(w, saved), cleanSaved) << "the saved background is put back after the yield";

        place(w, kind, -1000, 150);
        w.stepFrame();
        EXPECT_EQ(pixels(w, around), clean) << "lights and beam leave nothing behind";
        w.close();
    }
}

TEST_F(ClockWindowTest, LeftFacingFlightsAreMirroredWithTheGreenLight)
{
    Form4& w = openHeld();
    place(w, 2, 300, 150);
    w.stepFrame();
    // The lamp sits 44 across and 81 down from the flight's position, on the left when mirrored:
    // (256, 231).
    EXPECT_EQ(w.canvas().point(300 - 44, 150 + 81), 65280u);
    EXPECT_NE(w.canvas().point(300 + 44, 150 + 81), 255u);
    // The panel sits mirrored: its right edge lies 21 pixels left of x.
    EXPECT_EQ(w.canvas().point(300 - 22, 150 + 37), 0u);

    place(w, 0, 300, 150);
    w.stepFrame();
    EXPECT_EQ(w.canvas().point(300 + 44, 150 + 81), 255u) << "the first red light of the run is bright";
    // place left the speed at 0, so the airship stays put and the same pixel shows the light going
    // dim.
    w.stepFrame();
    EXPECT_EQ(w.canvas().point(300 + 44, 150 + 81), 128u);
}

TEST_F(ClockWindowTest, TimeBlinksGreyAndYellowFrameByFrame)
{
    Form4& w = openHeld();
    place(w, 0, 200, 120);
    const QRect panel(200 + kAirshipTimePanel.x, 120 + kAirshipTimePanel.y, kAirshipTimePanel.width,
                      kAirshipTimePanel.height);
    // Set after openHeld, whose own frame may have changed the text colour; 33023 is neither grey
    // nor yellow, and the first frame turns it grey.
    w.canvas().setForeColor(33023);
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        w.stepFrame();
        const bool grey = frame % 2 == 1;
        EXPECT_EQ(w.canvas().foreColor(), grey ? kGrey : kYellow);
        EXPECT_GT(count(w, panel, grey ? kGrey : kYellow), 10);
        EXPECT_EQ(count(w, panel, grey ? kYellow : kGrey), 0);
    }
}

TEST_F(ClockWindowTest, AFlightThatLeavesTheScreenIsFollowedByANewOne)
{
    Form4& w = openHeld();
    Flight f = FlightOfKind(0, 0.5, w.area());
    // One advance of 3 takes x from W + 99, still within the bound of W + 100, to W + 102, past
    // it.
    f.x = float(w.width()) + 99;
    f.speed = 3;
    w.setFlight(f);
    w.stepFrame();
    w.stepFrame();  // advanced past W + w: a new flight begins in this frame
    EXPECT_NE(w.flight().x, float(w.width()) + 102);
    EXPECT_FALSE(FlightOver(w.flight(), w.area()));
    EXPECT_GE(w.flight().speed, 1);
    EXPECT_LE(w.flight().speed, 9);
}

}  // namespace
}  // namespace klunk::test
