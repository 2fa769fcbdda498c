// Time per frame of the clock window drawn offscreen: the sky, the airship with its lights,
// the searchlight of the night sky and the time, at full-HD and 4K sizes. "draw" is what a
// frame does to the window's surface; "draw+paint" also brings the changed parts to the
// (offscreen) screen. Run: build/bench/klunk_clock_bench
#include "animation/gui/clock_window.h"
#include "platform/services.h"
#include "stage/globals.h"
#include "stage/gui/forms.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class FixedClock : public klunk::Clock {
public:
    QDateTime now() const override { return time; }
    QDateTime time;
};
FixedClock g_clock;

// A window of W × H at the given hour, its first flight crossing the middle from the left.
klunk::Form4& Prepare(int width, int height, int hour)
{
    g_clock.time = QDateTime(QDate(2026, 12, 13), QTime(hour, 0, 0));
    klunk::DestroyClockWindow();
    klunk::Form4& w = klunk::ClockWindow();
    w.setGeometry(0, 0, width, height);
    w.show();
    w.setUp();
    w.frameTimer().stop();
    w.Timer1->stop();
    // A magnification that fits the picture, so the sky pans rather than jumps back every frame.
    klunk::G().SkyZoom = width / 1280 + 1;
    return w;
}

void Fly(klunk::Form4& w)
{
    klunk::Flight f = klunk::FlightOfKind(0, 0.5, w.area());
    f.speed = 3;
    w.setFlight(f);
}

void Frames(benchmark::State& state, bool paint)
{
    klunk::Form4& w = Prepare(int(state.range(0)), int(state.range(1)), int(state.range(2)));
    Fly(w);
    for (auto _ : state) {
        w.stepFrame();
        if (paint)
            QCoreApplication::processEvents();
        if (w.flight().x > float(w.width()) - 200)
            Fly(w);
    }
    state.counters["fps_possible"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void Draw(benchmark::State& state)
{
    Frames(state, false);
}
void DrawAndPaint(benchmark::State& state)
{
    Frames(state, true);
}

// Width, height, hour: noon has no searchlight, 21:00 has.
void Sizes(benchmark::internal::Benchmark* b)
{
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}})
        for (int hour : {12, 21})
            b->Args({w, h, hour});
    b->ArgNames({"W", "H", "hour"})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
}
BENCHMARK(Draw)->Apply(Sizes);
BENCHMARK(DrawAndPaint)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    klunk::Services().clock = &g_clock;
    klunk::CreateForms();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    klunk::DestroyForms();
    return 0;
}
