# shellcheck shell=bash disable=SC2154  # "here" and "prefix" come from the sourcing script
# Set-up and helpers shared by the measuring scripts that run the installed program on a private
# Xvfb. Sourced, not run: the script sets "here" (this folder) and "prefix" (the install prefix)
# first. Gives "launcher", a work folder "$work" (with "$work/run" for XDG_RUNTIME_DIR) that goes
# on exit together with the display and any program started by start_klunk.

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

# build_xmapwait: the small listener that times map events, as "$work/xmapwait". Only the
# scripts that use it call this, so the others need no C compiler.
build_xmapwait() {
    cc -O2 -o "$work/xmapwait" "$here/xmapwait.c" -lX11 -l:libXtst.so.6
}

# start_display WxH: a private Xvfb on the first free number above any this script used before
# (a server just stopped may still be letting its number go); sets DISPLAY.
display_number=89
start_display() {
    local n=$((display_number + 1))
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    # -noreset: the server would start afresh each time the last program leaves it, and a start
    # in that moment (at 1920 x 1080 a long one) finds no display.
    Xvfb ":$n" -screen 0 "${1}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    display_number=$n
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
    # The next server may take the same number: let this one's socket go first.
    sleep 0.5
}

# design_place WxH: the program's factor at that screen size (by default the largest 4:3 area:
# 1.6 at 1366 x 768, 2.25 at 1920 x 1080) as "scale", whether the screen-size reminder shows as
# "reminder" (1 or 0), and where the design's top left stands in the full-screen window, in
# logical pixels, as "ox" and "oy". dp X Y: the screen pixel in the middle of logical pixel X, Y.
# KLUNK_BENCH_SCALE=N measures at the whole factor N instead (the Display/Scale setting).
design_place() {
    local width=${1%x*} height=${1#*x}
    read -r scale reminder ox oy < <(python3 -c "W, H = $width, $height; f = ${KLUNK_BENCH_SCALE:-max(1.0, min(W / 640, H / 480))}
lw, lh = int(W / f), int(H / f); print(f'{f:g}', int(lw > 640), max(0, (lw - 640) // 2), max(0, (lh - 480) // 2))")
}
dp() { python3 -c "print(int(($1 + 0.5) * $scale), int(($2 + 0.5) * $scale))"; }

# fresh_home HOME: an empty home whose data files are laid in and recorded, so the program
# starts straight at the month menu without the first-run message.
fresh_home() {
    rm -rf "$1" && mkdir -p "$1/.config/KLUNK" "$1/.local/share/klunk"
    cp "$prefix"/share/klunk/* "$1/.local/share/klunk/"
    printf '[Home]\nHomeDir=%s\n' "$1/.local/share/klunk" >"$1/.config/KLUNK/KLUNK.conf"
    [ -z "${KLUNK_BENCH_SCALE:-}" ] || printf '[Display]\nScale=%s\n' "$KLUNK_BENCH_SCALE" >>"$1/.config/KLUNK/KLUNK.conf"
}
# start_klunk HOME [NAME=VALUE...]: the launcher in the background with a clean environment
# and the given additions, then those in KLUNK_BENCH_ENV (for trials: "NAME=VALUE ..."), output
# to "$work/klunk.log"; sets klunk_pid.
start_klunk() {
    local home=$1
    shift
    # shellcheck disable=SC2086  # KLUNK_BENCH_ENV holds separate words
    env -i HOME="$home" PATH="$PATH" DISPLAY="$DISPLAY" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$work/run" "$@" ${KLUNK_BENCH_ENV:-} "$launcher" >"$work/klunk.log" 2>&1 &
    klunk_pid=$!
}

# pixel X Y: the colour of one screen pixel as "R G B".
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
# near "R G B" "R G B" [TOLERANCE]: the two colours differ by at most TOLERANCE (default 0) in each
# channel. At a fractional factor a pixel at a design pixel's edge is blended with its neighbour.
near() {
    local a b
    read -ra a <<<"$1"
    read -ra b <<<"$2"
    ((${#a[@]} == 3)) || return 1
    local i d
    for i in 0 1 2; do
        d=$((a[i] - b[i]))
        ((d <= ${3:-0} && -d <= ${3:-0})) || return 1
    done
}
waitpixel() {  # X Y "R G B" SECONDS [TOLERANCE]
    local i
    for ((i = 0; i < $4 * 10; i++)); do
        near "$(pixel "$1" "$2")" "$3" "${5:-0}" && return 0
        sleep 0.1
    done
    return 1
}
# dialog [TITLE]: prints a visible message box, a window of that title (default KLUNK) of type dialog.
dialog() {
    local w
    for w in $(xdotool search --onlyvisible --name "${1:-KLUNK}" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && { echo "$w"; return 0; }
    done
    return 1
}
# waitdialog SECONDS [TITLE]: waits for a message box and focuses it. Each caller lets the focus
# settle for as long as its keys need.
waitdialog() {
    local i w
    for ((i = 0; i < $1 * 10; i++)); do
        if w=$(dialog "${2:-KLUNK}"); then
            xdotool windowfocus --sync "$w" >/dev/null 2>&1 || true
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# stats NAME COLUMN UNIT LINES...: min / median / max of one column of space-separated lines,
# each figure printed with stats_format.
stats_format=%7.1f
stats() {
    local name=$1 column=$2 unit=$3
    shift 3
    printf '%s\n' "$@" | awk -v c="$column" '{ print $c }' | sort -n |
        awk -v name="$name" -v unit="$unit" -v f="$stats_format" '
        { v[NR] = $1 }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%-34s min " f "  median " f "  max " f " %s  (%d runs)\n", name, v[1], m, v[NR], unit, NR }'
}
