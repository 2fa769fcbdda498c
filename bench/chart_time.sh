#!/usr/bin/env bash
# From the click on the graph button to the finished pie chart on the screen, with a budget of
# three incomes and 50 expense items, at 640 x 480, 1920 x 1080 (factor 2) and 3840 x 2160
# (factor 4). Each run starts the installed program afresh, loads that budget as the default
# budget, and lets one small listener on the display (bench/xmapwait.c) click the button and look
# every 2 ms for the chart's last part, the print panel in the top left corner; the listener also
# gives the CPU the program and the X server used from the click to then.
# Goals: at most 300 ms and 200 ms of CPU (program and X server together) at 1920 x 1080; at
# 3840 x 2160 at most 4 times the 640 x 480 time.
#
# Usage: bench/chart_time.sh [install prefix] [runs] [folder for screenshots]
#        (defaults: _install, 7 runs). KLUNK_BENCH_SIZES="640x480 1920x1080 3840x2160" picks sizes.
# With a folder, the finished chart of each size is kept as SIZE-chart.png (compare two such
# folders with cmp: the screenshots are raw RGB bytes).
# Needs Xvfb, xdotool, xdpyinfo, ImageMagick's import and a C compiler with the X11 headers.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
root=$(dirname "$here")
prefix=$(readlink -f "${1:-$root/_install}")
runs=${2:-7}
shots=${3:-}
# The work folder and its cleanup, the private display and the helpers these scripts share.
# shellcheck source-path=SCRIPTDIR source=xbench.sh
. "$here/xbench.sh"
build_xmapwait

fail() {
    echo "run $run at $size: $1" >&2
    [ -f "$work/klunk.log" ] && sed 's/^/  klunk: /' "$work/klunk.log" >&2
    exit 1
}

# budget FILE: three incomes and 50 expenses of different sizes, in the budget files' format.
budget() {
    {
        printf '%-25s\r\n' h "Budget for March" 0 h "03-07-2026" 0
        for i in 0 1 2; do printf '%-25s\r\n' i "Wages $i" "$(printf '%8.2f' 20000)"; done
        for ((i = 0; i < 50; i++)); do
            printf '%-25s\r\n' e "Expense $i" "$(printf '%8.2f' $((100 + 37 * i)))"
        done
    } >"$1"
}

one_run() {
    local home=$work/home scale reminder ox oy
    design_place "$1"
    fresh_home "$home"
    budget "$home/.local/share/klunk/fenwix.dat"
    start_klunk "$home" QT_LOGGING_RULES="*.debug=false;qt.multimedia*=false"
    if [ "$reminder" = 1 ]; then
        waitdialog 20 "Screen Mode Reminder" || fail "no screen-size reminder"
        sleep 0.3
        xdotool key Return
    fi
    waitpixel 10 10 "240 64 0" 20 || fail "no month menu"
    # A pick on the top row, then the confirmation's default (No): the default budget, ours.
    xdotool mousemove $(dp $((ox + 314)) $((oy + 108))) click 1
    waitdialog 5 || fail "no confirmation after a pick on the month menu"
    sleep 0.3
    xdotool key Return
    # The main screen: the title panel's fill where no text covers it.
    waitpixel $(dp $((ox + 130)) $((oy + 200))) "255 64 0" 20 || fail "no main screen"
    sleep 1
    # The graph button; the chart is done when the print panel's fill shows below its text.
    "$work/xmapwait" click $(dp $((ox + 439)) $((oy + 368))) -p $(dp 108 56) 8080ff \
        -t 60 -P "$klunk_pid" -X "$xvfb_pid" >>"$work/$1" || fail "no finished chart within 60 s"
    if [ -n "$shots" ] && [ "$run" -eq 1 ]; then
        mkdir -p "$shots"
        import -window root -depth 8 "rgb:$shots/$1-chart.rgb"
    fi
    kill "$klunk_pid" && wait "$klunk_pid" 2>/dev/null || true
    klunk_pid=""
}

echo "Load before the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in ${KLUNK_BENCH_SIZES:-640x480 1920x1080 3840x2160}; do
    start_display "$size"
    for ((run = 1; run <= runs; run++)); do
        one_run "$size"
    done
    mapfile -t lines <"$work/$size"
    stats "$size click to chart" 1 ms "${lines[@]}"
    stats "$size program CPU" 2 ms "${lines[@]}"
    stats "$size X server CPU" 3 ms "${lines[@]}"
    sums=()
    for line in "${lines[@]}"; do sums+=("$(awk '{ print $2 + $3 }' <<<"$line")"); done
    stats "$size program and X server CPU" 1 ms "${sums[@]}"
    stop_display
done
echo "Load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
