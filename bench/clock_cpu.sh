#!/bin/sh
# Frames per second and CPU share of one core of the clock window, run for real under Xvfb:
# start-up through the first-run message, the screen reminder and the month menu (default
# budget), a double-click on the main window, then 30 s of the clock. Target: 60 fps at no
# more than 15 % of one core at 1920 × 1080.
#
# Usage: bench/clock_cpu.sh [klunk binary] [WIDTHxHEIGHT] [HH:MM] [folder for screenshots]
#   The time of day is faked with faketime (Debian package faketime) when given.
# Needs Xvfb, xdotool, xwd and ImageMagick's convert. Builds nothing.
set -eu

here=$(dirname "$(readlink -f "$0")")
root=$(dirname "$here")
binary=${1:-}
if [ -z "$binary" ]; then
    for candidate in "$root/build-rel/shell/klunk" "$root/build/shell/klunk" "$root/_install/libexec/klunk/klunk"; do
        [ -x "$candidate" ] && binary=$candidate && break
    done
fi
[ -n "$binary" ] && [ -x "$binary" ] || { echo "no klunk binary (give its path)" >&2; exit 1; }
binary=$(readlink -f "$binary")
size=${2:-1920x1080}
width=${size%x*}
height=${size#*x}
clock=${3:-}
shots=${4:-}
seconds=${KLUNK_BENCH_SECONDS:-30}

budget=""
for candidate in "$(dirname "$binary")/../share/klunk/fenwix.dat" "$(dirname "$binary")/../../share/klunk/fenwix.dat" \
    "$root/shell/data/fenwix.dat"; do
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

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

mkdir -p "$work/home" "$work/config"
cp "$budget" "$work/home/fenwix.dat"
cd "$work/home"
export XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb KLUNK_CLOCK_FRAMES=1
export QT_LOGGING_RULES="*.debug=false;qt.multimedia*=false"
if [ -n "$clock" ]; then
    command -v faketime >/dev/null || { echo "faketime is not installed" >&2; exit 1; }
    # The wall clock starts at the given time and runs on; timers keep the real monotonic clock.
    DONT_FAKE_MONOTONIC=1 faketime -f "@$(date +%Y-%m-%d) $clock:00" "$binary" >"$work/klunk.log" 2>&1 &
else
    "$binary" >"$work/klunk.log" 2>&1 &
fi
klunk_pid=$!

alive() {
    kill -0 "$klunk_pid" 2>/dev/null && return 0
    echo "klunk ended early; its output:" >&2
    cat "$work/klunk.log" >&2
    exit 1
}
# Presses a key in the newest visible window of that title, KLUNK unless given (with no window
# manager a message box takes keys only once we give it the focus).
press() {
    sleep 1.5
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${2:-KLUNK}\$" | tail -n 1)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key "$1"
}
screenshot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    xwd -root -silent | convert xwd:- "$shots/$1.png"
}

press Return                                  # "System Registry Updated"
if [ "$width" -gt 640 ]; then press Return "Screen Mode Reminder"; fi
sleep 1.5
alive
xdotool mousemove --sync $((width / 2 - 6)) 108 click 1   # month menu: January
press Return                                  # the confirmation's default, No: the default budget
sleep 4
alive
screenshot main
# A double-click on the main window's own surface, away from its controls.
xdotool mousemove --sync $((width - 20)) $((height - 20)) click --repeat 2 --delay 80 1
sleep 3
alive
screenshot clock-1
sleep 1
screenshot clock-2

pid=$klunk_pid
# faketime may run the program as a child of its own process.
child=$(pgrep -n -P "$klunk_pid" 2>/dev/null || true)
[ -n "$child" ] && pid=$child
ticks=$(getconf CLK_TCK)
cpu_ticks() {
    sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'
}
frames() {
    grep '^clock frames' "$work/klunk.log" | tail -n 1 | awk '{ print $3, $5 }'
}
before=$(cpu_ticks)
start=$(date +%s.%N)
frames_before=$(frames)
sleep "$seconds"
frames_after=$(frames)
after=$(cpu_ticks)
end=$(date +%s.%N)
alive
[ -n "$frames_before" ] && [ -n "$frames_after" ] || { echo "no clock window frames logged" >&2; exit 1; }

cpu=$(awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v t="$ticks" \
    'BEGIN { printf "%.1f", 100 * (a - b) / t / (e - s) }')
fps=$(echo "$frames_before $frames_after" | awk '{ printf "%.1f", 1000 * ($3 - $1) / ($4 - $2) }')
echo "clock window at ${width}x${height}${clock:+, $clock}: $fps frames a second, $cpu % of one core"

xdotool mousemove --sync 200 200 click 1   # a click closes the clock window
sleep 2
alive
screenshot closed-1
sleep 1
screenshot closed-2
awk -v f="$fps" -v c="$cpu" 'BEGIN { exit !(f >= 55 && c <= 15) }' \
    && echo "within the target (60 fps, at most 15 %)" || { echo "outside the target (60 fps, at most 15 %)"; exit 2; }
