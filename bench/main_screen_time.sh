#!/usr/bin/env bash
# Time from the last start-up answer (Return on the month confirmation) to the main screen: the
# main window mapped again after the intro screen, at 640 x 480 and at 1920 x 1080. The key is
# sent and the map event seen by one small listener on the display (bench/xmapwait.c), which
# also gives the CPU time the program used meanwhile, a figure other work disturbs less.
#
# Usage: bench/main_screen_time.sh [install prefix] [runs]    (defaults: _install, 7)
# KLUNK_BENCH_SIZES="640x480 1920x1080" picks sizes. Needs Xvfb, xdotool, xdpyinfo, xprop,
# ImageMagick's import and a C compiler with the X11 headers.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
root=$(dirname "$here")
prefix=$(readlink -f "${1:-$root/_install}")
runs=${2:-7}
# The work folder and its cleanup, the private display and the helpers these scripts share.
# shellcheck source-path=SCRIPTDIR source=xbench.sh
. "$here/xbench.sh"
build_xmapwait

fail() {
    echo "$1" >&2
    sed 's/^/  klunk: /' "$work/klunk.log" >&2
    exit 1
}

one_run() {
    local width=${1%x*} home=$work/home f
    fresh_home "$home"
    start_klunk "$home"
    if [ "$width" -gt 640 ]; then
        waitdialog 20 "Screen Mode Reminder" || fail "no screen-size reminder"
        sleep 0.3
        xdotool key Return
    fi
    # The month menu's background; if it never shows, the pick below tells.
    waitpixel 10 10 "240 64 0" 20 || true
    # A pick on the top row (the menu may be drawn enlarged: try each whole factor).
    local picked=""
    for f in 1 2 3 4; do
        xdotool mousemove $((width / 2 - 6 * f)) $((108 * f)) click 1
        if waitdialog 2; then sleep 0.3; picked=1; break; fi
    done
    [ -n "$picked" ] || fail "no confirmation after a pick on the month menu"
    sleep 0.5
    # Return takes the default, No: the default budget loads and the main screen comes.
    times+=("$("$work/xmapwait" key Return -t 20 -P "$klunk_pid")") || fail "the main window never came back"
    kill "$klunk_pid" && wait "$klunk_pid" 2>/dev/null || true
    klunk_pid=""
}

echo "Load before the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in ${KLUNK_BENCH_SIZES:-640x480 1920x1080}; do
    start_display "$size"
    times=()
    for ((run = 1; run <= runs; run++)); do
        one_run "$size"
    done
    stats "$size answer to main screen" 1 ms "${times[@]}"
    stats "$size CPU used meanwhile" 2 ms "${times[@]}"
    stop_display
done
echo "Load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
