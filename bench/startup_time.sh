#!/usr/bin/env bash
# Time from process start to the first window on the display, through the installed launcher,
# at 640 x 480 and at 1920 x 1080. The clock starts just before the fork of the launcher and
# stops at the X server's map event of the first window, both seen by one small listener on the
# display (bench/xmapwait.c), so no polling process adds its own start to the figure.
#
# Each run has a fresh HOME: the launcher lays in the data files and the program shows its
# first-run message ("first run"). The same HOME is then started again, when the files are
# there and the home folder is recorded, and the month menu is the first window ("later run").
#
# Usage: bench/startup_time.sh [install prefix] [runs]    (prefix default: _install, runs 7)
# KLUNK_BENCH_SIZES="640x480 1920x1080" chooses the screen sizes.
# Needs Xvfb, xdpyinfo and a C compiler with the X11 headers. Builds nothing of the program.
# Besides the time to the window it gives the CPU time the process had used by then, a figure
# that other work on the machine disturbs less.
#
# The toolkit's own floor is measured in the same run, interleaved with KLUNK's starts: a minimal
# Qt Widgets program that shows one empty QWidget, built here, started the same way. The last
# lines give KLUNK's median over the floor's. Goal: at most 1.2 times, first run and later run.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
root=$(dirname "$here")
prefix=$(readlink -f "${1:-$root/_install}")
runs=${2:-7}
# The work folder and its cleanup, the private display and the helpers these scripts share.
# shellcheck source-path=SCRIPTDIR source=xbench.sh
. "$here/xbench.sh"
build_xmapwait

# The floor: one shown QWidget, nothing else.
cat >"$work/minimal.cpp" <<'PROGRAM'
#include <QApplication>
#include <QWidget>
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    return app.exec();
}
PROGRAM
# shellcheck disable=SC2046  # pkg-config's words are separate arguments
c++ -O2 -fPIC -o "$work/minimal" "$work/minimal.cpp" $(pkg-config --cflags --libs Qt6Widgets)

# timed_start HOME [PROGRAM]: one start of the launcher (or PROGRAM) as a person with that home;
# prints milliseconds.
timed_start() {
    env -i HOME="$1" PATH="$PATH" DISPLAY="$DISPLAY" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" \
        "$work/xmapwait" start -t 20 -- "${2:-$launcher}" 2>>"$work/errors"
}
# median LINES...: the median of the first column.
median() { printf '%s\n' "$@" | awk '{ print $1 }' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "Load before the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in ${KLUNK_BENCH_SIZES:-640x480 1920x1080}; do
    start_display "$size"
    # One start that is not counted, so that every counted one finds the files in the page cache.
    warm=$(mktemp -d -p "$work")
    timed_start "$warm" >/dev/null || true
    timed_start "$warm" "$work/minimal" >/dev/null || true
    first=()
    later=()
    floor=()
    for ((i = 0; i < runs; i++)); do
        home=$(mktemp -d -p "$work")
        floor+=("$(timed_start "$home" "$work/minimal")") || { cat "$work/errors" >&2; exit 1; }
        first+=("$(timed_start "$home")") || { cat "$work/errors" >&2; exit 1; }
        floor+=("$(timed_start "$home" "$work/minimal")") || { cat "$work/errors" >&2; exit 1; }
        later+=("$(timed_start "$home")") || { cat "$work/errors" >&2; exit 1; }
    done
    stats "$size minimal Qt, to window" 1 ms "${floor[@]}"
    stats "$size minimal Qt, CPU used" 2 ms "${floor[@]}"
    stats "$size first run, to window" 1 ms "${first[@]}"
    stats "$size first run, CPU used" 2 ms "${first[@]}"
    stats "$size later run, to window" 1 ms "${later[@]}"
    stats "$size later run, CPU used" 2 ms "${later[@]}"
    base=$(median "${floor[@]}")
    awk -v a="$(median "${first[@]}")" -v b="$(median "${later[@]}")" -v m="$base" -v s="$size" \
        'BEGIN { printf "%-34s first run %.2f x, later run %.2f x the minimal Qt program\n", s " medians", a / m, b / m }'
    stop_display
done
echo "Load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
