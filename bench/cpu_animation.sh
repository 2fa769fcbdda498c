#!/bin/sh
# CPU taken by the main screen at rest: 30 s of aquarium, then 30 s of tricycle, each as a
# share of one core. The animation paces itself by timers, so the program should sleep
# between its steps (target: at most 2 % in each state at 640 x 480; at most 1 % on a large
# screen, where everything is drawn the whole-number factor larger).
#
# Usage: bench/cpu_animation.sh [--screen WxH] [klunk binary] [folder for screenshots]
# The screen defaults to 640x480; on a larger one the program runs at the factor it would
# choose itself (1920x1080: 2, 3840x2160: 4). Needs Xvfb, xdotool, xwd and ImageMagick's
# convert. Builds nothing.
set -eu

screen=640x480
if [ "${1:-}" = "--screen" ]; then
    screen=$2
    shift 2
fi
screen_w=${screen%x*}
screen_h=${screen#*x}
# The factor the program picks: the largest that keeps 640 x 480 logical pixels.
scale=$((screen_w / 640 < screen_h / 480 ? screen_w / 640 : screen_h / 480))
[ "$scale" -ge 1 ] || scale=1
logical_w=$((screen_w / scale))

here=$(dirname "$(readlink -f "$0")")
root=$(dirname "$here")
binary=${1:-}
if [ -z "$binary" ]; then
    for candidate in "$root/build/shell/klunk" "$root/_install/bin/klunk"; do
        [ -x "$candidate" ] && binary=$candidate && break
    done
fi
[ -n "$binary" ] && [ -x "$binary" ] || { echo "no klunk binary (give its path)" >&2; exit 1; }
binary=$(readlink -f "$binary")
shots=${2:-}

budget=""
for candidate in "$(dirname "$binary")/../share/klunk/fenwix.dat" "$root/shell/data/fenwix.dat"; do
    [ -f "$candidate" ] && budget=$candidate && break
done
[ -n "$budget" ] || { echo "fenwix.dat not found" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
klunk_pid=""
cleanup() {
    [ -n "$klunk_pid" ] && kill "$klunk_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A display of our own: the first free number from 99 up.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

# A fresh home: new settings (so the first-run message shows), the default budget beside it.
mkdir -p "$work/home" "$work/config"
cp "$budget" "$work/home/fenwix.dat"
cd "$work/home"
export XDG_CONFIG_HOME="$work/config" KLUNK_HOME="$work/home" QT_QPA_PLATFORM=xcb
export QT_LOGGING_RULES="*.debug=false;qt.multimedia*=false"
"$binary" --scale "$scale" >"$work/klunk.log" 2>&1 &
klunk_pid=$!

# Presses a key in the newest visible KLUNK window (message boxes come up focused but, with
# no window manager, only once we give them the focus).
press() {
    sleep 1.5
    window=$(xdotool search --sync --onlyvisible --name "${2:-KLUNK}" | tail -n 1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key "$1"
}
# Clicks at a point of the design (logical pixels).
click_at() {
    xdotool mousemove --sync $(($1 * scale)) $(($2 * scale)) click 1
}
alive() {
    kill -0 "$klunk_pid" 2>/dev/null && return 0
    echo "klunk ended early; its output:" >&2
    cat "$work/klunk.log" >&2
    exit 1
}

press Return            # "System Registry Updated" OK
if [ "$logical_w" -gt 640 ]; then
    press Return "Screen Mode Reminder"
fi
sleep 1.5
alive
click_at $((logical_w / 2 + 30)) 300   # month menu: right half of "Use Default dat file"
press Return            # the confirmation's default, No: the default budget loads
sleep 4
alive

ticks=$(getconf CLK_TCK)
cpu_ticks() {
    # utime and stime: fields 14 and 15, counted after the command name's closing bracket.
    sed 's/.*) //' "/proc/$klunk_pid/stat" | awk '{ print $12 + $13 }'
}
measure() {
    before=$(cpu_ticks)
    start=$(date +%s.%N)
    sleep 30
    after=$(cpu_ticks)
    end=$(date +%s.%N)
    awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v t="$ticks" \
        'BEGIN { printf "%.2f", 100 * (a - b) / t / (e - s) }'
}
screenshot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    xwd -root -silent | convert xwd:- "$shots/$1.png"
}

screenshot aquarium-1
sleep 2
screenshot aquarium-2
aquarium=$(measure)
alive
echo "screen $screen at scale $scale"
echo "aquarium: $aquarium % of one core"

click_at $((120 + 252 + 40)) $((40 + 30 + 50))   # the viewport: the tricycle starts
sleep 1
screenshot tricycle-1
sleep 0.25
screenshot tricycle-2
tricycle=$(measure)
alive
echo "tricycle: $tricycle % of one core"

target=2
[ "$scale" -gt 1 ] && target=1
awk -v a="$aquarium" -v t="$tricycle" -v m="$target" 'BEGIN { exit !(a <= m && t <= m) }' \
    && echo "within the $target % target" || { echo "above the $target % target"; exit 2; }
