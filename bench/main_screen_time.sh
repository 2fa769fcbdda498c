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
launcher=$prefix/bin/klunk
[ -x "$launcher" ] || { echo "no launcher at $launcher (cmake --install build --prefix _install)" >&2; exit 1; }

work=$(mktemp -d)
mkdir -m 700 "$work/run"
xvfb_pid=""
klunk_pid=""
cleanup() {
    # A killed process's status would end this trap early under set -e: go on regardless.
    [ -n "$klunk_pid" ] && kill "$klunk_pid" 2>/dev/null && wait "$klunk_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' INT TERM
cc -O2 -o "$work/xmapwait" "$here/xmapwait.c" -lX11 -l:libXtst.so.6

start_display() {
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "Xvfb did not start on :$n" >&2
    return 1
}
stop_display() {
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    sleep 0.5
}
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
# waitdialog SECONDS [TITLE]: a visible message box (a window of type dialog), focused; prints it.
waitdialog() {
    local i w
    for ((i = 0; i < $1 * 10; i++)); do
        for w in $(xdotool search --onlyvisible --name "${2:-KLUNK}" 2>/dev/null); do
            if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
                xdotool windowfocus --sync "$w" >/dev/null 2>&1 || true
                sleep 0.3
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}
fail() {
    echo "$1" >&2
    sed 's/^/  klunk: /' "$work/klunk.log" >&2
    exit 1
}

one_run() {
    local width=${1%x*} home=$work/home i f
    rm -rf "$home" && mkdir -p "$home/.config/KLUNK" "$home/.local/share/klunk"
    cp "$prefix"/share/klunk/* "$home/.local/share/klunk/"
    printf '[Home]\nHomeDir=%s\n' "$home/.local/share/klunk" >"$home/.config/KLUNK/KLUNK.conf"
    env -i HOME="$home" PATH="$PATH" DISPLAY="$DISPLAY" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$work/run" "$launcher" >"$work/klunk.log" 2>&1 &
    klunk_pid=$!
    if [ "$width" -gt 640 ]; then
        waitdialog 20 "Screen Mode Reminder" || fail "no screen-size reminder"
        xdotool key Return
    fi
    for ((i = 0; i < 200; i++)); do
        [ "$(pixel 10 10)" = "240 64 0" ] && break
        sleep 0.1
    done
    # A pick on the top row (the menu may be drawn enlarged: try each whole factor).
    local picked=""
    for f in 1 2 3 4; do
        xdotool mousemove $((width / 2 - 6 * f)) $((108 * f)) click 1
        if waitdialog 2; then picked=1; break; fi
    done
    [ -n "$picked" ] || fail "no confirmation after a pick on the month menu"
    sleep 0.5
    # Return takes the default, No: the default budget loads and the main screen comes.
    times+=("$("$work/xmapwait" key Return -t 20 -P "$klunk_pid")") || fail "the main window never came back"
    kill "$klunk_pid" && wait "$klunk_pid" 2>/dev/null || true
    klunk_pid=""
}

stats() {  # NAME COLUMN UNIT LINES...
    local name=$1 column=$2 unit=$3
    shift 3
    printf '%s\n' "$@" | awk -v c="$column" '{ print $c }' | sort -n | awk -v name="$name" -v unit="$unit" '
        { v[NR] = $1 }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%-34s min %7.1f  median %7.1f  max %7.1f %s  (%d runs)\n", name, v[1], m, v[NR], unit, NR }'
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
