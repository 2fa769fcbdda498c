#!/usr/bin/env bash
# The toolkit's floor for the main screen at rest: what a minimal Qt Widgets program costs that does
# nothing but repaint one child box of the viewport's size (83 x 100 design pixels) from a strip, every
# 150 ms (the aquarium's pace) and every 100 ms (the tricycle's), in a 640 x 480 window at the factor
# KLUNK would use on the screen, with KLUNK's own settings (no MIT-SHM, Qt's own event loop). Built
# here; measured as bench/cpu_animation.sh measures KLUNK: share of a core, wake-ups a second.
#
# Usage: bench/repaint_floor.sh [runs] [seconds]    (defaults: 7 runs, 10 s)
# KLUNK_BENCH_SIZES="640x480 1920x1080" picks sizes. Needs Xvfb, xdpyinfo and a C++ compiler with
# the Qt 6 development files.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
runs=${1:-7}
seconds=${2:-10}
# The shared set-up looks for an installed KLUNK, as beside the other scripts; the floor itself uses none.
prefix=$(readlink -f "$(dirname "$here")/_install")
# shellcheck source-path=SCRIPTDIR source=xbench.sh
. "$here/xbench.sh"
stats_format=%8.3f

cat >"$work/floor.cpp" <<'PROGRAM'
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
class Box : public QWidget {
public:
    explicit Box(QWidget* parent) : QWidget(parent), strip(4980, 100, QImage::Format_RGB32)
    {
        for (int x = 0; x < strip.width(); ++x)
            for (int y = 0; y < strip.height(); ++y)
                strip.setPixel(x, y, qRgb(x % 256, y, 100));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    int left = 0;
    QImage strip;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(QPoint(0, 0), strip, QRect(left, 0, 83, 100));
    }
};
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    Box* box = new Box(&window);
    box->setGeometry(372, 70, 83, 100);
    window.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [box] {
        box->left = (box->left + 1) % 4000;
        box->repaint();
    });
    timer.start(std::atoi(argv[1]));
    return app.exec();
}
PROGRAM
# shellcheck disable=SC2046  # pkg-config's words are separate arguments
c++ -O2 -fPIC -o "$work/floor" "$work/floor.cpp" $(pkg-config --cflags --libs Qt6Widgets)

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches/ { s += $2 } END { printf "%d", s }'
}

echo "Load before the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in ${KLUNK_BENCH_SIZES:-640x480 1920x1080}; do
    design_place "$size"
    start_display "$size"
    for pace in 150 100; do
        lines=()
        for ((run = 1; run <= runs; run++)); do
            env -i HOME="$work" PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" \
                QT_XCB_NO_MITSHM=1 QT_NO_GLIB=1 QT_SCALE_FACTOR="$scale" "$work/floor" "$pace" &
            klunk_pid=$!
            sleep 2
            c0=$(cpu_ns "$klunk_pid") w0=$(switches "$klunk_pid") t0=$(date +%s%N)
            sleep "$seconds"
            c1=$(cpu_ns "$klunk_pid") w1=$(switches "$klunk_pid") t1=$(date +%s%N)
            lines+=("$(awk -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v t="$((t1 - t0))" \
                'BEGIN { printf "%.3f %.1f\n", 100 * c / t, w * 1e9 / t }')")
            kill "$klunk_pid" && wait "$klunk_pid" 2>/dev/null || true
            klunk_pid=""
        done
        stats "$size repaint every $pace ms, CPU" 1 "% of a core" "${lines[@]}"
        stats "$size repaint every $pace ms, wake-ups" 2 "a second" "${lines[@]}"
    done
    stop_display
done
echo "Load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
