#!/usr/bin/env bash
# What the main screen costs at rest while the viewport animates: the program's CPU as a share
# of one core, its wake-ups a second (context switches of all its threads), and the X server's
# CPU, first with the aquarium scrolling and then with the tricycle pedalling, at 640 x 480 and
# at 1920 x 1080. Each run starts the installed program afresh, checks on the screen that the
# main screen and then the tricycle really show, and measures each state for some seconds;
# the figures are min / median / max over the runs, with the program's resident memory. Goals:
# at most 0.15 % of a core with the aquarium and 0.25 % with the tricycle, and at most 15 wake-ups
# a second, at each size; at most 55 MiB resident at 1920 x 1080.
#
# Usage: bench/cpu_animation.sh [install prefix] [runs] [seconds per state] [folder for screenshots]
#        (defaults: _install, 7 runs, 10 s). KLUNK_BENCH_SIZES="640x480 1920x1080" picks sizes.
# Needs Xvfb, xdotool, xdpyinfo and ImageMagick's import. Builds nothing.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
root=$(dirname "$here")
prefix=$(readlink -f "${1:-$root/_install}")
runs=${2:-7}
seconds=${3:-10}
shots=${4:-}
# The work folder and its cleanup, the private display and the helpers these scripts share.
# shellcheck source-path=SCRIPTDIR source=xbench.sh
. "$here/xbench.sh"
stats_format=%8.3f

answer() {  # KEY SECONDS [TITLE]: press KEY in the next message box
    waitdialog "$2" "${3:-KLUNK}" || return 1
    sleep 0.2
    xdotool key --clearmodifiers "$1"
    sleep 0.3
}
fail() {
    echo "run $run at $size: $1" >&2
    [ -n "$shots" ] && mkdir -p "$shots" && import -window root "$shots/failure.png"
    [ -f "$work/klunk.log" ] && sed 's/^/  klunk: /' "$work/klunk.log" >&2
    [ -n "$klunk_pid" ] && kill "$klunk_pid" 2>/dev/null
    exit 1
}

# CPU nanoseconds of all threads of a process, and how often they went to sleep and so woke
# again (voluntary context switches; a thread that another pushed off the core did not wake).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'; }
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches/ { s += $2 } END { printf "%d", s }'
}
# measure: over $seconds, prints "program-% wakeups-per-s xserver-% resident-MiB".
measure() {
    local c0 w0 x0 t0 c1 w1 x1 t1
    c0=$(cpu_ns "$klunk_pid"); w0=$(switches "$klunk_pid"); x0=$(cpu_ns "$xvfb_pid"); t0=$(date +%s%N)
    sleep "$seconds"
    c1=$(cpu_ns "$klunk_pid"); w1=$(switches "$klunk_pid"); x1=$(cpu_ns "$xvfb_pid"); t1=$(date +%s%N)
    local rss
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$klunk_pid/status")
    awk -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v x="$((x1 - x0))" -v t="$((t1 - t0))" -v r="$rss" \
        'BEGIN { printf "%.3f %.1f %.3f %.1f\n", 100 * c / t, w * 1e9 / t, 100 * x / t, r / 1024 }'
}
screenshot() {
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    import -window root "$shots/$1.png"
}

# one_run WxH: starts the program, brings up the main screen, measures both states.
one_run() {
    local home=$work/home scale reminder ox oy
    design_place "$1"
    fresh_home "$home"
    start_klunk "$home" QT_LOGGING_RULES="*.debug=false;qt.multimedia*=false"
    if [ "$reminder" = 1 ]; then
        answer Return 20 "Screen Mode Reminder" || fail "no screen-size reminder"
    fi
    # The month menu: the main window's plain background shows in its corner.
    waitpixel 10 10 "240 64 0" 20 || fail "no month menu"
    # A pick on the top row, left of the centre line, then the confirmation's default (No): the
    # default budget.
    xdotool mousemove $(dp $((ox + 314)) $((oy + 108))) click 1
    answer Return 5 || fail "no confirmation after a pick on the month menu"
    # The main screen: the title panel's fill at a spot no text covers.
    waitpixel $(dp $((ox + 130)) $((oy + 200))) "255 64 0" 20 || fail "no main screen"
    sleep 2
    # The tricycle's backdrop is shaded cream (242..255, 208..249, 168..204), the aquarium teal; at a
    # fractional factor the probe is a blend of neighbours, so it is told by the colour's range.
    local vx vy cream="248 228 186" tolerance=26
    read -r vx vy < <(dp $((ox + 372 + 5)) $((oy + 70 + 5)))
    ! near "$(pixel "$vx" "$vy")" "$cream" "$tolerance" || fail "the viewport shows the tricycle, not the aquarium"
    screenshot "$1-aquarium-$run"
    measure >>"$work/$1-aquarium"
    kill -0 "$klunk_pid" || fail "klunk ended during the aquarium"

    # A loaded display now and then loses a click: one more try if the tricycle never comes.
    xdotool mousemove "$vx" "$vy" click 1
    if ! waitpixel "$vx" "$vy" "$cream" 8 "$tolerance"; then
        xdotool mousemove "$vx" "$vy" click 1
        waitpixel "$vx" "$vy" "$cream" 8 "$tolerance" || fail "no tricycle after a click on the viewport"
    fi
    screenshot "$1-tricycle-$run"
    measure >>"$work/$1-tricycle"
    kill -0 "$klunk_pid" || fail "klunk ended during the tricycle"
    near "$(pixel "$vx" "$vy")" "$cream" "$tolerance" || fail "the tricycle has gone"
    kill "$klunk_pid" && wait "$klunk_pid" 2>/dev/null || true
    klunk_pid=""
}

echo "Load before the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in ${KLUNK_BENCH_SIZES:-640x480 1920x1080}; do
    start_display "$size"
    for ((run = 1; run <= runs; run++)); do
        # A run that fails (a loaded display now and then loses a click) is told and left out.
        (one_run "$size") || true
    done
    for state in aquarium tricycle; do
        [ -s "$work/$size-$state" ] || continue
        mapfile -t lines <"$work/$size-$state"
        stats "$size $state, program CPU" 1 "% of a core" "${lines[@]}"
        stats "$size $state, wake-ups" 2 "a second" "${lines[@]}"
        stats "$size $state, X server CPU" 3 "% of a core" "${lines[@]}"
        stats "$size $state, resident memory" 4 "MiB" "${lines[@]}"
    done
    stop_display
done
echo "Load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
