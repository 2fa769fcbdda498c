#include "animation/gui/movpic.h"

#include "animation/viewport.h"
#include "platform/bitmaps.h"
#include "platform/events.h"
#include "platform/local_path.h"
#include "platform/services.h"
#include "platform/text.h"
#include "shell/globals.h"
#include "shell/gui/forms.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace klunk {

namespace {
// How often a viewport held still by a waiting handler looks again.
constexpr int kStillCheckMs = 20;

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
        MainForm().Picture3->setPicture(LoadBitmap(QString::fromStdString(name), size));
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

// Owns the machine and its one timer; a child of the main window, so both go with it.
class MovPicRunner : public QObject {
public:
    explicit MovPicRunner(QObject* parent) : QObject(parent), m_machine(m_scene)
    {
        m_timer.setObjectName("MovPicTimer");
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    }

    void restart()
    {
        m_timer.stop();
        m_machine.restart();
        tick();
    }
    void click() { m_machine.click(); }
    const MovPicCounters& counters() const { return m_counters; }

private:
    void tick()
    {
        ++m_depth;
        m_counters.deepestNesting = std::max(m_counters.deepestNesting, m_depth);
        if (HandlerWaiting()) {
            m_timer.start(kStillCheckMs);
        } else {
            const long pause = m_machine.step();
            ++m_counters.steps;
            // A zero pause still goes round the event loop: that is the step's yield.
            m_timer.start(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(pause)));
        }
        --m_depth;
    }

    MainWindowScene m_scene;
    MovPicMachine m_machine;
    QTimer m_timer{this};
    int m_depth = 0;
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

void BlinkBear()
{
    // The viewport stands still while the bear blinks.
    WaitingHandler waiting;
    CanvasWidget* bear = MainForm().Picture2;
    bear->setPicture(LoadBitmap("brumbtoo", QSize(83, 100)));
    YieldTimes(20000);
    bear->setPicture(LoadBitmap("brumb", QSize(83, 100)));
    YieldTimes(20000);
}

MovPicCounters MovPicCounts()
{
    return g_runner ? g_runner->counters() : MovPicCounters{};
}

}  // namespace klunk
