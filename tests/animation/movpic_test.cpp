/*
 * Tests the small viewport on the main window, which scrolls an aquarium or shows a tricycle, on
 * its real timer. MovPic starts or restarts it, a click flips MarqueeStop, and a later step
 * changes the picture. The tests compare readings of MovPicCounts taken at different moments.
 * Those about standing still take their readings inside a nested event loop, run by BlinkBear, Ask
 * or WaitUntil, where the step count must not move.
 */
#include "animation/gui/movpic.h"
#include "platform/bitmaps.h"
#include "platform/events.h"
#include "platform/services.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"
#include "tests/support/test_services.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace klunk::test {
namespace {

class MovPicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        CreateForms();
        G().HomePath = "/home/bear/";
        MainForm().Picture1->show();
        MainForm().showCovering();
    }
    void TearDown() override { DestroyForms(); }
    // Lets the timer run until `done` holds (the viewport steps every 10 to 100 ms).
    static bool runUntil(const std::function<bool()>& done, int timeoutMs = 3000)
    {
        return QTest::qWaitFor(done, timeoutMs);
    }
    // The strip is far wider than the frame and slides left beneath it, so a fixed strip position
    // could lie out of sight. Mapping from the frame follows the scroll: with the strip at x =
    // -500, frame point (40, 50) is strip point (540, 50).
    static void clickViewport()
    {
        CanvasWidget* strip = MainForm().Picture3;
        // A point of the strip that lies inside the frame.
        const QPoint inFrame = strip->mapFrom(MainForm().Frame1, QPoint(40, 50));
        QTest::mouseClick(strip, Qt::LeftButton, {}, inFrame);
    }
    static bool showsPicture(CanvasWidget* box, const char* name, QSize size)
    {
        return box->canvas().logicalImage() == LoadBitmap(name, size).convertToFormat(QImage::Format_RGB32);
    }

    TestServices services;
};

TEST_F(MovPicTest, PlacesViewportOverTitlePanelAndScrollsTheAquarium)
{
    MovPic();
    Form1& f = MainForm();
    EXPECT_EQ(f.Frame1->geometry(), QRect(120 + 252, 40 + 30, 83, 100));
    EXPECT_TRUE(f.Frame1->isVisible());
    ASSERT_TRUE(runUntil([&] { return f.Picture3->isVisible() && f.Picture3->x() < -72; }));
    EXPECT_EQ(f.Picture3->size(), QSize(4980, 100));
    EXPECT_EQ(f.Picture3->y(), 0);
}

TEST_F(MovPicTest, AquariumWakesOncePerPixelNotOncePerStep)
{
    MovPic();
    // The count has to be this high for the two extra wakes to fit the bound: 91 steps make 6 + 2
    // = 8 wakes, and 80 is below 91, but 30 steps would make 4 wakes, and 40 is above 30.
    ASSERT_TRUE(runUntil([&] { return MovPicCounts().steps > 90; }, 10000));
    const MovPicCounters counts = MovPicCounts();
    // Fifteen steps make a pixel; the start and the first step add a wake each.
    EXPECT_LE(counts.wakes * 10, counts.steps) << counts.wakes << " wakes for " << counts.steps << " steps";
}

TEST_F(MovPicTest, ClicksSwitchBetweenAquariumAndTricycleWithTuneAndDing)
{
    Form1& f = MainForm();
    f.Sndon->setChecked(true);
    MovPic();
    ASSERT_TRUE(runUntil([&] { return f.Picture3->isVisible(); }));
    clickViewport();
    EXPECT_EQ(G().MarqueeStop, 1);
    EXPECT_TRUE(services.sound.played.empty()) << "the click on the aquarium is silent";
    // The click only sets MarqueeStop; the tricycle and its tune come with a later step, so the
    // test has to wait for the new width.
    ASSERT_TRUE(runUntil([&] { return f.Picture3->width() == 83; }));
    EXPECT_EQ(f.Picture3->pos(), QPoint(0, 0));
    ASSERT_EQ(services.sound.played.size(), 1u);
    EXPECT_EQ(services.sound.played[0].file, "/home/bear/snd1.wav");
    EXPECT_TRUE(services.sound.played[0].looped);

    // Sound goes off before the second click, which shows that the ding is played even so.
    f.Sndon->setChecked(false);
    f.off->setChecked(true);
    clickViewport();
    EXPECT_EQ(G().MarqueeStop, 0);
    ASSERT_EQ(services.sound.played.size(), 2u);
    EXPECT_EQ(services.sound.played[1].file, "ding.wav");
    EXPECT_FALSE(services.sound.played[1].looped);
    ASSERT_TRUE(runUntil([&] { return f.Picture3->width() == 4980; }));
}

TEST_F(MovPicTest, RestartingNeverNestsAndKeepsOneTimer)
{
    Form1& f = MainForm();
    MovPic();
    // Restarts from inside handlers that run between the viewport's steps, as the clock window does.
    int restarts = 0;
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, [&] {
        MovPic();
        ++restarts;
    });
    again.start(3);
    ASSERT_TRUE(runUntil([&] { return restarts >= 100; }));
    again.stop();

    EXPECT_EQ(f.findChildren<QTimer*>("MovPicTimer").size(), 1);
    EXPECT_EQ(MovPicCounts().deepestNesting, 1);
    // Moved away by hand, the frame is back in place as soon as MovPic returns, with no event loop
    // run in between, so the restart takes its first step at once.
    f.Frame1->move(0, 0);
    MovPic();
    EXPECT_EQ(f.Frame1->pos(), QPoint(372, 70)) << "a restart begins at the first step";
    const long before = MovPicCounts().steps;
    ASSERT_TRUE(runUntil([&] { return MovPicCounts().steps > before + 3; }));
}

TEST_F(MovPicTest, ViewportStandsStillWhileBlinkBearRuns)
{
    Form1& f = MainForm();
    MovPic();
    ASSERT_TRUE(runUntil([&] { return MovPicCounts().steps > 3; }));

    long stepsAtStart = 0;
    long stepsAtCheck = -1;
    bool upsideDown = false;
    // Both timers fire inside the event loop that BlinkBear runs, so the two step counts are taken
    // while it is still busy; after it returns the upright picture is back.
    QTimer::singleShot(0, [&] { stepsAtStart = MovPicCounts().steps; });
    QTimer::singleShot(300, [&] {
        stepsAtCheck = MovPicCounts().steps;
        upsideDown = showsPicture(f.Picture2, "brumbtoo", QSize(83, 100));
    });
    BlinkBear();

    EXPECT_EQ(stepsAtCheck, stepsAtStart);
    EXPECT_TRUE(upsideDown);
    EXPECT_TRUE(showsPicture(f.Picture2, "brumb", QSize(83, 100)));
    EXPECT_FALSE(HandlerWaiting());
    const long after = MovPicCounts().steps;
    EXPECT_TRUE(runUntil([&] { return MovPicCounts().steps > after; })) << "the viewport goes on afterwards";
}

// A message box that stays open a while, running its own event loop as a modal box does.
class SlowMessageBox : public MessageService {
public:
    Answer ask(const MessageRequest& request) override
    {
        stepsWhenShown = MovPicCounts().steps;
        tickingWhileShown = MovPicCounts().ticking;
        // What is due now runs, as in the box's own loop.
        QCoreApplication::processEvents();
        stepsWhenAnswered = MovPicCounts().steps;
        return request.defaultButton;
    }
    // The starting values differ from each other, and ticking starts as true, so the checks fail
    // if ask is never called.
    long stepsWhenShown = -1;
    long stepsWhenAnswered = -2;
    bool tickingWhileShown = true;
};

TEST_F(MovPicTest, ViewportStandsStillUnderAMessageBox)
{
    MovPic();
    ASSERT_TRUE(runUntil([&] { return MovPicCounts().steps > 3; }));
    SlowMessageBox box;
    Services().messages = &box;
    Ask("No printer is installed.");
    // box is a local object, so the pointer to it must be replaced before the test ends.
    Services().messages = &services.messages;

    EXPECT_EQ(box.stepsWhenAnswered, box.stepsWhenShown);
    EXPECT_FALSE(box.tickingWhileShown) << "the viewport's timer stands still under the box";
    EXPECT_FALSE(HandlerWaiting());
    const long after = MovPicCounts().steps;
    EXPECT_TRUE(runUntil([&] { return MovPicCounts().steps > after; })) << "the viewport goes on afterwards";
}

TEST_F(MovPicTest, ViewportStandsStillWhileAPromptWaits)
{
    MovPic();
    ASSERT_TRUE(runUntil([&] { return MovPicCounts().steps > 3; }));
    bool answered = false;
    long stepsBefore = 0;
    long stepsAfter = -1;
    bool ticking = true;
    // The outer timer fires once WaitUntil is already waiting. The inner one is queued only then,
    // so a viewport step that was due has its chance before the second reading.
    QTimer::singleShot(0, [&] {
        stepsBefore = MovPicCounts().steps;
        ticking = MovPicCounts().ticking;
        // Whatever else is due runs before the answer.
        QTimer::singleShot(0, [&] {
            stepsAfter = MovPicCounts().steps;
            answered = true;
        });
    });
    WaitUntil([&] { return answered; });
    EXPECT_EQ(stepsAfter, stepsBefore);
    EXPECT_FALSE(ticking) << "the viewport's timer stands still while the prompt waits";
}

}  // namespace
}  // namespace klunk::test
