#include "animation/gui/movpic.h"

#include "animation/viewport.h"
#include "platform/bitmaps.h"
#include "platform/events.h"
#include "platform/local_path.h"
#include "platform/services.h"
#include "platform/text.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace klunk {

namespace {
// The viewport's scene: Frame1 and Picture3 of the main window, the sound switch and the flag.
class MainWindowScene : public ViewportScene {
public:
    void placeFrame() override
    {
        Form1& f = MainForm();
        f.Frame1->setGeometry(f.Picture1->x() + 252, f.Picture1->y() + 30, 83, 100);
        f.Frame1->show();
    }
    void showStrip() override { MainForm().Picture3->show(); }
    void showPicture(const std::string& name) override
    {
        const QSize size = name == "feeshie3" ? QSize(4980, 100) : QSize(83, 100);
        MainForm().Picture3->setPicture(ScreenBitmap(QString::fromStdString(name), size));
    }
    int pictureWidth() const override { return MainForm().Picture3->width(); }
    int frameWidth() const override { return MainForm().Frame1->width(); }
    void setPictureLeft(int twips) override
    {
        // Fifteen steps of the strip make one pixel: repaint only when the pixel changes.
        CanvasWidget* box = MainForm().Picture3;
        const int x = TwipsToPixels(twips);
        if (box->x() != x || box->y() != 0)
            box->move(x, 0);
    }
    void playSound(const std::string& file, bool looped) override { PlaySound(FromLocalPath(file), looped); }
    bool soundOn() const override { return MainForm().Sndon->isChecked(); }
    int marqueeStop() const override { return G().MarqueeStop; }
    void setMarqueeStop(int value) override { G().MarqueeStop = value; }
    int secondsSinceMidnight() const override { return Services().clock->secondsSinceMidnight(); }
    std::string homePath() const override { return G().HomePath; }
};

// Owns the machine and its one timer; a child of the main window, so both go with it. The timer
// wakes only for a step that changes the screen: the quiet steps before it (the aquarium moves
// one twip a step, fifteen to the pixel) run together when it fires. An event that needs the
// exact step (a click on the viewport, a restart, a wait beginning) first runs the quiet steps
// whose time has come, so the machine stands where a step-by-step loop would have it.
class MovPicRunner : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    explicit MovPicRunner(QObject* parent) : QObject(parent), m_machine(m_scene)
    {
        m_timer.setObjectName("MovPicTimer");
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { wake(); });
        m_listener = AddWaitingListener([this](bool waiting) { waitingChanged(waiting); });
    }
    ~MovPicRunner() override { RemoveWaitingListener(m_listener); }

    void restart()
    {
        catchUp();
        m_timer.stop();
        m_machine.restart();
        m_stopped = false;
        m_quiet = 0;
        m_due = Clock::now();
        wake();
    }
    void click()
    {
        catchUp();
        m_machine.click();
        arm();
    }
    // Holds the viewport still until the next restart (while the clock window is open).
    void stop()
    {
        catchUp();
        m_timer.stop();
        m_stopped = true;
    }
    MovPicCounters counters() const
    {
        MovPicCounters c = m_counters;
        c.ticking = m_timer.isActive();
        return c;
    }

private:
    void wake()
    {
        // The end of the wait arms the timer again.
        if (HandlerWaiting())
            return;
        ++m_depth;
        ++m_counters.wakes;
        m_counters.deepestNesting = std::max(m_counters.deepestNesting, m_depth);
        for (; m_quiet > 0; --m_quiet)
            runStep();
        // A zero pause still goes round the event loop: that is the step's yield.
        const long pause = runStep();
        m_due = Clock::now() + std::chrono::microseconds(pause);
        arm();
        --m_depth;
    }
    // The quiet steps that were due by now; the step that changes the screen waits for its timer.
    void catchUp()
    {
        const auto now = Clock::now();
        for (; m_quiet > 0 && m_due <= now; --m_quiet) {
            runStep();
            m_due += std::chrono::microseconds(kScrollPause);
        }
    }
    void arm()
    {
        if (m_stopped)
            return;
        m_quiet = m_machine.quietStepsAhead();
        const auto at = m_due + m_quiet * std::chrono::microseconds(kScrollPause);
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(at - Clock::now());
        m_timer.start(std::max(wait, std::chrono::milliseconds(0)));
    }
    void waitingChanged(bool waiting)
    {
        if (waiting) {
            // The viewport stands still from here: what was due runs, nothing more.
            catchUp();
            m_timer.stop();
        } else {
            // On from where it stood; a step that came due during the wait runs at once.
            m_due = std::max(m_due, Clock::now());
            arm();
        }
    }
    long runStep()
    {
        ++m_counters.steps;
        return m_machine.step();
    }

    MainWindowScene m_scene;
    MovPicMachine m_machine;
    QTimer m_timer{this};
    Clock::time_point m_due = Clock::now();  // when the next step is due
    int m_quiet = 0;                         // quiet steps before the timer's step
    bool m_stopped = false;                  // held still until the next restart
    int m_depth = 0;
    int m_listener = 0;
    MovPicCounters m_counters;
};

QPointer<MovPicRunner> g_runner;
}  // namespace

void MovPic()
{
    if (!g_runner) {
        Form1& f = MainForm();
        g_runner = new MovPicRunner(&f);
        f.Picture3->handlers().click = [] {
            if (g_runner)
                g_runner->click();
        };
    }
    g_runner->restart();
}

void StopMovPic()
{
    if (g_runner)
        g_runner->stop();
}

void BlinkBear()
{
    // The viewport stands still while the bear blinks.
    WaitingHandler waiting;
    CanvasWidget* bear = MainForm().Picture2;
    bear->setPicture(ScreenBitmap("brumbtoo", QSize(83, 100)));
    YieldTimes(20000);
    bear->setPicture(ScreenBitmap("brumb", QSize(83, 100)));
    YieldTimes(20000);
}

void BlinkBearThen(const std::function<void()>& work)
{
    if (HandlerWaiting())
        return;
    BlinkBear();
    work();
}

MovPicCounters MovPicCounts()
{
    return g_runner ? g_runner->counters() : MovPicCounters{};
}

}  // namespace klunk
