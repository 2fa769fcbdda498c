#pragma once
// The clock window `Form4`: the sky of the hour, magnified and panning, crossed again and
// again by the airship with the time on its side. A double-click on the main window opens it
// (OpenClockWindow), a click anywhere on it closes it and starts the main window's animation
// again. Its frame loop is a timer of up to 60 frames a second that returns to the event loop
// after each frame, the frame's one yield; closing stops that timer and a new opening starts a
// new loop, so nothing nests however often the window is visited. Timer1 looks at the sky
// every second, and goes on doing so after the window is closed.
//
// Each frame redraws only what changed: the sky is stretched once per pan step into a cache,
// and a frame puts back from it only what the previous frame drew over it.

#include "animation/flight.h"
#include "platform/widgets.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <string>
#include <vector>

namespace klunk {

class Form4 : public Form {
public:
    Form4();

    // Hidden holders of what is drawn onto the window: the airship's mask, the airship, the
    // background under it, and the sky.
    QImage Picture1, Picture2, Picture3, Picture4;
    QTimer* Timer1 = nullptr;

    // The double-click's work once the bear has blinked: tune, show, first tick, zoom.
    void open();
    // The click on the window.
    void close();
    // Runs on every focus the window gets: loads the pictures, chooses the sky, starts a loop.
    void setUp();
    // One turn of the frame loop: the end of the previous frame, a new flight when due, then
    // the sky and the airship up to the yield, which is the return to the event loop.
    void stepFrame();
    // The end of a frame after its yield: the background back under the airship, the advance
    // and the exit test.
    void finishFrame();
    void DrawSky();
    void DrawAirship();
    void PrintTime();
    void Timer1Tick();

    // The frame loop's state, for tests and the benchmark.
    const Flight& flight() const { return m_flight; }
    // The next frame continues this flight instead of the one under way.
    void setFlight(const Flight& f)
    {
        m_flight = f;
        m_newFlight = false;
    }
    float& skyPan() { return m_skyPan; }
    int nightSky() const { return m_nightSky; }
    int skyTicks() const { return m_skyTicks; }
    const std::string& skyName() const { return m_skyName; }
    LightColours& lights() { return m_lights; }
    QTimer& frameTimer() { return m_frameTimer; }
    long frames() const { return m_frames; }
    int setUps() const { return m_setUps; }
    int deepestNesting() const { return m_deepest; }
    FlightArea area() const;

private:
    void chooseSky();
    void frameTick();
    void scheduleNextFrame();
    void drawn(const QRect& r);

    float m_skyPan = 0;
    int m_nightSky = 0;
    int m_skyTicks = 0;
    std::string m_skyName;
    LightColours m_lights;
    Flight m_flight;
    bool m_newFlight = true;
    bool m_frameShown = false;  // the airship of the last frame is still on the window
    QRect m_saved;              // where the background under it goes back

    // The sky as stretched over the window, and what it was stretched from.
    QImage m_sky;
    struct SkyKey {
        int generation = -1, left = 0, width = 0, windowWidth = 0, windowHeight = 0;
        bool operator==(const SkyKey&) const = default;
    } m_skyKey;
    int m_skyGeneration = 0;
    bool m_redrawAll = true;
    std::vector<QRect> m_overlay;  // what the last frame drew over the sky
    QRegion m_dirty;               // what this frame changed on the window

    QTimer m_frameTimer;
    QElapsedTimer m_clock;
    qint64 m_nextFrameNs = 0;
    bool m_focusOwed = false;
    // With KLUNK_CLOCK_FRAMES set, each clock tick logs the frames drawn so far (bench/clock_cpu.sh).
    bool m_frameLog = false;
    long m_frames = 0;
    int m_setUps = 0;
    int m_depth = 0;
    int m_deepest = 0;
};

// The window, made hidden on first use; making it starts Timer1.
Form4& ClockWindow();
// Closes the window; the next ClockWindow() makes a fresh one.
void DestroyClockWindow();

// The double-click on the main window: once start-up has enabled the save button, the bear
// blinks and the clock window opens.
void OpenClockWindow();

}  // namespace klunk
