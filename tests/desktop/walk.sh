#!/usr/bin/env bash
# Walks a short run of KLUNK inside real desktop sessions, as a fresh person each time: a headless sway
# (Wayland, a tiling compositor; KLUNK native through qt6-wayland) and openbox (an X11 window manager) on
# Xvfb, each at 640 x 480 and 1920 x 1080, sway also at 1920 x 1080 with the desktop scaled 1.25 and 1.5,
# mutter (GNOME's window manager) on Xvfb and weston (Wayland, its desktop shell) through its X11 backend on
# Xvfb, both at 1366 x 768. In each: the first-run box, the Screen Mode Reminder (Tab round its buttons, then
# Return), the month menu picked with the keyboard (after a click beside its months, except under weston, where
# the keys must get there by themselves after the reminder), the confirmation box over the main window (which
# keeps the full-screen state) answered by its accelerator, the main screen (one window, whole, at the origin, in
# the full-screen state, covering the screen; the design measured on a screenshot filling the screen's height,
# centred), F1's help in front with the keys and Esc closing it, not the program, and the About screen, after
# which the program ends by itself (under weston, whose X11 backend takes no clicks from the X server, Esc on the
# main window ends it). Every message box and the help must take the keys as they show, with no click: under
# Wayland they are drawn inside the full-screen window. Every step waits for the state it needs, with a deadline.
#
#   bash tests/desktop/walk.sh BUILD_DIR      (as root: the sessions run as the unprivileged user nobody)
#
# Other sessions and sizes by hand: KLUNK_WALK_SESSIONS="sway:1366x768 x:1366x768 weston:1024x768
# mutter:1366x768". Needs sway, grim, wtype, libwayland-dev, libwayland-bin, xvfb, openbox, mutter, dbus-daemon,
# weston, xdotool, x11-utils, imagemagick, jq, python3 and qt6-wayland. KLUNK_WALK_KEEP=DIR keeps each failed
# step's screenshot and logs in DIR, and each session's main screen.
set -euo pipefail
[ "$(id -u)" = 0 ] || { echo "walk.sh: run it as root (each session runs as the user nobody)" >&2; exit 1; }
build=$(cd "${1:?usage: walk.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
look=("python3" "$here/look.py")
# The walk starts real desktop programs, not the test platform.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY

work=$(mktemp -d -t klunk-walk.XXXX)
chmod 755 "$work"
cleanup() {
    local p
    for p in ${KILL_PIDS:-}; do kill "$p" 2>/dev/null || true; done
    for p in ${KILL_PIDS:-}; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# An install readable by the person the sessions run as.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
chmod -R a+rX "$work/prefix"

# The click tool for sway: a small wlr-virtual-pointer client (sway's own cursor commands reach no client
# when the seat has no input device).
mkdir -p "$work/vptr"
wayland-scanner client-header "$here/wlr-virtual-pointer-unstable-v1.xml" "$work/vptr/vp.h"
wayland-scanner private-code "$here/wlr-virtual-pointer-unstable-v1.xml" "$work/vptr/vp.c"
cc -O1 -I"$work/vptr" -o "$work/vptr/vptr" "$here/vptr.c" "$work/vptr/vp.c" -lwayland-client
chmod -R a+rX "$work/vptr"

fail() {
    echo "walk [$SESSION]: $*" >&2
    shot "$work/failed.ppm" 2>/dev/null || true
    echo "windows:" >&2
    windows >&2 || true
    echo "program output:" >&2
    tail -n 20 "$U/run.log" >&2 || true
    if [ -n "${KLUNK_WALK_KEEP:-}" ]; then
        mkdir -p "$KLUNK_WALK_KEEP"
        convert "$work/failed.ppm" "$KLUNK_WALK_KEEP/$SESSION.png" 2>/dev/null || true
        cp "$U"/*.log "$KLUNK_WALK_KEEP/" 2>/dev/null || true
    fi
    exit 1
}

# waitfor SECONDS WHAT CMD...: polls CMD until it succeeds; fails the walk with WHAT after SECONDS.
waitfor() {
    local seconds=$1 what=$2
    shift 2
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null; do
        ((SECONDS < end)) || fail "no $what within $seconds s"
        sleep 0.1
    done
}

# waitfor_quiet SECONDS CMD...: the same, failing quietly.
waitfor_quiet() {
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# person: a fresh person owned by nobody (sway refuses to run as root). Sets U and AS.
person() {
    U=$(mktemp -d -p "$work" person.XXXX)
    mkdir -p "$U/home" "$U/config" "$U/data"
    mkdir -m 700 "$U/run"
    chown -R 65534:65534 "$U"
    chmod 755 "$U"
    AS=(setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME="$U/home" XDG_CONFIG_HOME="$U/config"
        XDG_DATA_HOME="$U/data" XDG_RUNTIME_DIR="$U/run" LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin
        USER=nobody LOGNAME=nobody)
}

# --- sway ---------------------------------------------------------------------------------------------
sway_start() {
    person
    # KLUNK_WALK_SWAY_CONFIG adds lines to sway's configuration, e.g. a bar (a panel) to cover.
    printf 'output HEADLESS-1 resolution %sx%s scale %s\nxwayland disable\n%s\n' "$W" "$H" "$SCALE" \
        "${KLUNK_WALK_SWAY_CONFIG:-}" >"$U/sway.conf"
    chown 65534:65534 "$U/sway.conf"
    "${AS[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$U/sway.conf" >"$U/sway.log" 2>&1 &
    SESSION_PID=$!
    KILL_PIDS="${KILL_PIDS:-} $SESSION_PID"
    waitfor 20 "sway socket" sway_ready
    waitfor 20 "sway output of ${W}x$H" sway_output
}
sway_ready() {
    kill -0 "$SESSION_PID" 2>/dev/null || fail "sway ended: $(tail -n 3 "$U/sway.log")"
    SWAYSOCK=$(find "$U/run" -maxdepth 1 -name 'sway-ipc.*' | head -n 1)
    WAYLAND_DISPLAY=$(find "$U/run" -maxdepth 1 -regex '.*/wayland-[0-9]+' -printf '%f\n' | head -n 1)
    [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ]
}
sway_msg() { "${AS[@]}" swaymsg -s "$SWAYSOCK" "$@"; }
sway_output() { sway_msg -t get_outputs 2>/dev/null | grep -q "\"width\": $W,"; }
sway_session() { "${AS[@]}" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" XDG_SESSION_TYPE=wayland "$@"; }
sway_launch() { sway_session "$work/prefix/bin/klunk" >"$U/run.log" 2>&1 & }
# One line per window: id, title, WxH+X+Y, full or -, focused or -, shell.
sway_windows() {
    sway_msg -t get_tree | jq -r '.. | objects | select((.type == "con" or .type == "floating_con") and .name != null
        and (.nodes | length) == 0) | [.id, .name, "\(.rect.width)x\(.rect.height)+\(.rect.x)+\(.rect.y)",
        (if .fullscreen_mode > 0 then "full" else "-" end), (if .focused then "focused" else "-" end), .shell] | @tsv'
}
sway_shot() { sway_session grim -t ppm - >"$1"; }
sway_click() { printf 'click %d %d\nsleep 100\nquit\n' "$1" "$2" | sway_session "$work/vptr/vptr" "$W" "$H" >/dev/null; }
sway_focused() { sway_windows | awk -F'\t' -v id="$1" '$1 == id && $5 == "focused" { found = 1 } END { exit !found }'; }
# sway_key KEY: a key by its xkb name, or a modifier and a key ("alt+n", "shift+Tab").
sway_key() {
    case $1 in
    *+*) sway_session wtype -s 300 -M "${1%%+*}" -k "${1#*+}" -m "${1%%+*}" ;;
    *) sway_session wtype -s 300 -k "$1" ;;
    esac
}

# --- openbox or mutter on Xvfb ---------------------------------------------------------------------------
x_server() {
    person
    # The server picks a free display itself and names it; the folder of its socket must be root's.
    mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
    "${AS[@]}" Xvfb -displayfd 3 -screen 0 "${W}x${H}x24" -nolisten tcp 3>"$U/display" >"$U/xvfb.log" 2>&1 &
    SESSION_PID=$!
    KILL_PIDS="${KILL_PIDS:-} $SESSION_PID"
    waitfor 20 "X server" x_named
    DISPLAY=:$(head -n 1 "$U/display")
    waitfor 20 "X server on $DISPLAY" x_session xdpyinfo
}
x_start() {
    x_server
    if [ "$WM" = mutter ]; then
        # GNOME's window manager, with a session bus of its own.
        x_session dbus-run-session -- mutter --x11 --replace --sm-disable &
    else
        x_session openbox --sm-disable &
    fi
    KILL_PIDS="$KILL_PIDS $!"
    waitfor 30 "$WM managing the screen" x_wm_ready
}
x_named() {
    kill -0 "$SESSION_PID" 2>/dev/null || fail "Xvfb ended: $(tail -n 3 "$U/xvfb.log")"
    grep -q '^[0-9]' "$U/display"
}
x_session() { "${AS[@]}" DISPLAY="$DISPLAY" "$@" >/dev/null 2>&1; }
x_wm_ready() { "${AS[@]}" DISPLAY="$DISPLAY" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
x_launch() { "${AS[@]}" DISPLAY="$DISPLAY" "$work/prefix/bin/klunk" >"$U/run.log" 2>&1 & }
x_run() { "${AS[@]}" DISPLAY="$DISPLAY" "$@"; }
# The windows the window manager offers (its client list, what a switcher shows), in the sway format.
x_windows() {
    local id title geometry state
    for id in $(x_run xprop -root _NET_CLIENT_LIST | sed -n 's/.*# //p' | tr -d ,); do
        # A window can go between the list and these questions: it is then left out.
        title=$(x_run xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p')
        geometry=$(x_run xwininfo -id "$id" 2>/dev/null | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
            /Width:/ { w = $NF } /Height:/ { h = $NF } END { printf "%dx%d+%d+%d", w, h, x, y }')
        [ -n "$title" ] || continue
        state=-
        x_run xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN && state=full
        printf '%s\t%s\t%s\t%s\t-\tx11\n' "$id" "$title" "$geometry" "$state"
    done
}
x_shot() { x_run import -window root -depth 8 ppm:- >"$1"; }
x_click() { x_run xdotool mousemove "$1" "$2" click 1; }
x_focused() { [ "$(x_run xdotool getactivewindow 2>/dev/null)" = "$(($1))" ]; }
x_key() { x_run xdotool key --clearmodifiers "$1"; }

# --- weston (Wayland, its desktop shell) on Xvfb through its X11 backend, which takes xdotool's input ----
weston_start() {
    x_server
    # Started itself in the background (not through a shell function), so that the walk's end stops weston: left
    # behind, it would spin on the X server that went.
    "${AS[@]}" DISPLAY="$DISPLAY" weston --backend=x11-backend.so --use-pixman --width="$W" --height="$H" --no-config \
        --idle-time=0 --debug --socket=wayland-walk >"$U/weston.log" 2>&1 &
    KILL_PIDS="$KILL_PIDS $!"
    waitfor 20 "weston's socket" test -S "$U/run/wayland-walk"
    waitfor 20 "weston's desktop" weston_ready
    # The keys go to the window under the pointer: weston's, which covers the X screen.
    x_run xdotool mousemove $((W / 2)) $((H - 2))
}
weston_launch() { "${AS[@]}" WAYLAND_DISPLAY=wayland-walk XDG_SESSION_TYPE=wayland "$work/prefix/bin/klunk" >"$U/run.log" 2>&1 & }
# The windows from weston's scene graph, top first, in the sway format ("full" for its full-screen layer).
read -r -d '' WESTON_WINDOWS <<'PY' || true
import re, sys
layer, title = "", None
for line in sys.stdin:
    m = re.match(r"Layer \d+ \(pos (0x[0-9a-f]+)\)", line)
    if m:
        layer, title = m.group(1), None
    # The window's own view, not the black backdrop weston lays under a full-screen one.
    m = re.match(r"\tView \d+ \(role xdg_toplevel, .*top-level window '(.*)'.*, (0x[0-9a-f]+)\):", line)
    if m:
        title, view = m.group(1), m.group(2)
    m = re.match(r"\t\tposition: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", line)
    if m and title is not None:
        x, y, x2, y2 = map(int, m.groups())
        full = "full" if layer == "0xb0000000" else "-"
        print(f"{view}\t{title}\t{x2 - x}x{y2 - y}+{x}+{y}\t{full}\t-\tweston")
        title = None
PY
weston_windows() {
    "${AS[@]}" WAYLAND_DISPLAY=wayland-walk timeout 5 weston-debug scene-graph 2>/dev/null | python3 -c "$WESTON_WINDOWS"
}
weston_ready() { "${AS[@]}" WAYLAND_DISPLAY=wayland-walk timeout 5 weston-debug scene-graph 2>/dev/null | grep -q '^Layer'; }
weston_shot() { x_shot "$1"; }
weston_click() { x_click "$1" "$2"; }
# Which window has the keys weston does not tell: Return on the box shows it.
weston_focused() { :; }
weston_key() { x_key "$1"; }

# --- the walk, the same in each session ----------------------------------------------------------------
windows() { "${KIND}_windows"; }
shot() { "${KIND}_shot" "$1"; }
colour_at() { shot "$work/now.ppm" && "${look[@]}" "$work/now.ppm" pixel "$1" "$2"; }
coloured_at() { [ "$(colour_at "$1" "$2")" = "$3" ]; }

# box TITLE: the id of a window so titled that is not full screen (a message box); fails when none shows. Under
# Wayland a box over the full-screen window is drawn inside it (see "Boxes inside the window" below): the id is
# then that window's, whatever the title (the order of the walk tells the boxes apart).
box() {
    windows | awk -F'\t' -v t="$1" '$2 == t && $4 != "full" { print $1; found = 1; exit } END { exit !found }' ||
        { boxes_in_window && panel_in_window; }
}
no_box() { ! box "$1" >/dev/null; }
# The program's one window on the screen, whole, at the origin, in the full-screen state; and nothing else.
# only_covering [TITLE]: one window, titled TITLE (default KLUNK, the main window), covering the screen.
only_covering() {
    local list
    list=$(windows)
    [ "$(printf '%s\n' "$list" | cut -f2-4)" = "$(printf '%s\t%dx%d+0+0\tfull' "${1:-KLUNK}" "$LW" "$LH")" ]
}

# answer TITLE [KEY...]: waits for the box so titled, checks that it took the keys as it showed, presses the
# keys there (Return when none are given; "alt+n" style for accelerators) and waits until it has gone.
answer() {
    local id title=$1 key
    shift
    (($#)) || set -- Return
    waitfor 30 "message box titled \"$title\"" box "$title"
    id=$(box "$title")
    waitfor 10 "keys on the box \"$title\" as it shows" "${KIND}_focused" "$id"
    for key in "$@"; do "${KIND}_key" "$key"; done
    waitfor 10 "end of the box \"$title\" after $*" box_gone "$id"
}
# box_gone ID: the box found as ID has gone: its window, or the panel in the full-screen window ID (the next box
# may come at once, in a window or drawn inside).
box_gone() {
    local list
    list=$(windows)
    if awk -F'\t' -v id="$1" '$1 == id && $4 == "full" { f = 1 } END { exit !f }' <<<"$list"; then
        ! panel_in_window >/dev/null
    else
        ! cut -f1 <<<"$list" | grep -qxF "$1"
    fi
}

walk() {
    KIND=$1 W=$2 H=$3 SCALE=${4:-1} WM=openbox
    SESSION="$KIND ${W}x$H"
    [ "$SCALE" = 1 ] || SESSION="$SESSION at $SCALE"
    # The desktop's own pixels, in which the compositor gives the windows' places and sizes; screenshots and
    # clicks count the screen's pixels.
    read -r LW LH < <(python3 -c "print(int($W / $SCALE), int($H / $SCALE))")
    if [ "$KIND" = mutter ]; then
        KIND=x WM=mutter
    fi
    "${KIND}_start"
    # The program fills the screen's largest 4:3 area (factor f, fractional where the screen asks it) and
    # centres the design in the screen's logical pixels; d X Y gives the screen pixel in the middle of the
    # design's pixel X, Y.
    local f lw lh ox oy
    read -r f lw lh ox oy < <(python3 -c "import math; W, H = $W, $H; f = max(1.0, min(W / 640, H / 480))
lw, lh = int(W / f), int(H / f); print(f, lw, lh, max(0, (lw - 640) // 2), max(0, (lh - 480) // 2))")
    d() { python3 -c "print(int(($1 + 0.5) * $f), int(($2 + 0.5) * $f))"; }
    "${KIND}_launch"
    KILL_PIDS="$KILL_PIDS $!"
    local app=$!

    waitfor 30 "first-run box" box KLUNK
    [ "$(windows | grep -c .)" = 1 ] || fail "the first-run box is not alone: $(windows)"
    answer KLUNK
    # The reminder comes where the screen is wider than the design in the program's own pixels.
    if ((lw > 640)); then
        # Tab goes round the box's two buttons and stays in the box: Return then gives its default, OK.
        answer "Screen Mode Reminder" Tab Tab Return
    fi

    # The month menu: on the main window's plain background, which covers the screen.
    waitfor 20 "month menu (its yellow months on the plain background)" menu_shown
    waitfor 10 "main window alone, covering the screen, at the month menu" only_covering
    # A pick on January. With the keyboard alone where a click would hand the keys to the window (weston);
    # elsewhere a click beside the months first, after which the arrows still move on the menu. The menu takes
    # them once it waits: what came before is given again.
    local tries=0
    until box KLUNK >/dev/null; do
        ((tries++ < 5)) || fail "no confirmation box after $tries tries of Down, Up and Return on the month menu"
        [ "$KIND" = weston ] || "${KIND}_click" $(d $((ox + 20)) $((oy + 460)))
        "${KIND}_key" Down
        "${KIND}_key" Up
        "${KIND}_key" Return
        waitfor_quiet 4 box KLUNK || true
    done
    # While the box shows, the main window keeps the full-screen state and the box stands over it, seen.
    waitfor 10 "main window in the full-screen state under the box" main_full
    waitfor 10 "the box seen over the main window" box_seen KLUNK
    # Its accelerator: No, as Return would (the default budget).
    answer KLUNK alt+n

    # The main screen: the title panel's fill at a spot no text covers, the design centred.
    local px py
    read -r px py < <(d $((ox + 130)) $((oy + 200)))
    waitfor 30 "main screen (title panel at $px,$py)" coloured_at $px $py "255 64 0"
    # The design covers the screen's largest 4:3 area: the panel's far corner stands where the factor puts it,
    # and the bands reach the screen's bottom edge.
    local cx cy
    read -r cx cy < <(d $((ox + 120 + 390)) $((oy + 40 + 100)))
    waitfor 10 "title panel's far corner at $cx,$cy" coloured_at $cx $cy "255 64 0"
    local share
    share=$(design_share) || fail "$share"
    waitfor 10 "main window alone, covering the screen" only_covering

    # F1: the help in front of the full-screen window, with the keys; its Esc closes it, not the program.
    "${KIND}_key" F1
    waitfor 20 "help viewer in front, with the keys" help_in_front
    "${KIND}_key" Escape
    waitfor 10 "end of the help after Esc" no_box "KLUNK Help"
    waitfor 10 "main window alone, covering the screen, after the help" only_covering
    kill -0 "$app" 2>/dev/null || fail "the Esc that closed the help ended the program"

    if [ "$KIND" = weston ]; then
        # weston's X11 backend takes the X server's keys here but not its clicks: the keys end the program instead,
        # Esc on the main window (nothing unsaved), which also shows they came back there after the help.
        "${KIND}_key" Escape
        waitfor 30 "end of the program after Esc on the main window" eval "! kill -0 $app 2>/dev/null"
        echo "walk [$SESSION]: first-run box, reminder, month menu by keys, main screen ($share % of the screen at $f), help and Esc as expected"
        walk_end
        return
    fi

    # About: the large yellow title over the tiles, in the one window covering the screen; then the program
    # ends by itself.
    # The buttons take clicks once the start-up has finished: a click that came too early is given again.
    tries=0
    until about_shown; do
        ((tries++ < 8)) || fail "no About screen, alone and covering the screen, after $tries clicks on its button"
        "${KIND}_click" $(d $((ox + 120)) $((oy + 368)))
        waitfor_quiet 3 about_shown || true
    done
    waitfor 30 "end of the program after the About screen" eval "! kill -0 $app 2>/dev/null"
    echo "walk [$SESSION]: first-run box, month menu, main screen ($share % of the screen at $f) and About screen as expected"
    walk_end
}
# walk_end: the session's programs go.
walk_end() {
    local p
    for p in $KILL_PIDS; do kill "$p" 2>/dev/null || true; done
    for p in $KILL_PIDS; do wait "$p" 2>/dev/null || true; done
    KILL_PIDS=""
}
# --- the design's place, measured on the screen ------------------------------------------------------------
# design_share: from a screenshot of the main screen, the title panel's plain fill (design pixels 121 to 518
# across, from 41 down) gives the factor the screen shows and where the design stands: it must fill the
# screen's height (or width, on a screen narrower than 4:3) within a few screen pixels, centred. Prints the
# share of the screen the design covers in per cent, or what is wrong.
design_share() {
    local ax ay bx by cx cy edges
    read -r ax ay < <(d $((ox + 130)) $((oy + 200)))
    read -r bx by < <(d $((ox + 510)) $((oy + 140)))
    read -r cx cy < <(d $((ox + 300)) $((oy + 50)))
    shot "$work/place.ppm" || { echo "no screenshot of the main screen"; return 1; }
    [ -z "${KLUNK_WALK_KEEP:-}" ] || { mkdir -p "$KLUNK_WALK_KEEP" && convert "$work/place.ppm" "$KLUNK_WALK_KEEP/$SESSION main.png"; }
    edges=$("${look[@]}" "$work/place.ppm" run "$ax" "$ay" -1 0 run "$bx" "$by" 1 0 run "$cx" "$cy" 0 -1 | tr '\n' ' ')
    python3 - $edges "$W" "$H" "$f" <<'PY'
import sys
left, right, top, W, H = map(int, sys.argv[1:6])
want = float(sys.argv[6])
# Where the factor is not whole the fill's first and last screen pixels blend with the edge: half a pixel
# each side is added back.
f = (right + 2 - left) / 398
x0, y0 = left - 0.5 - 121 * f, top - 0.5 - 41 * f
w, h = 640 * f, 480 * f
share = round(100 * min(W, w) * min(H, h) / (W * H))
wrong = []
if abs(f - want) > 0.02:
    wrong.append(f"factor {f:.3f}, not {want:.3f}")
if min(W - w, H - h) > 5:
    wrong.append(f"the design ({w:.0f} x {h:.0f}) leaves {W - w:.0f} x {H - h:.0f} screen pixels free")
if abs(x0 - (W - w) / 2) > 4 or abs(y0 - (H - h) / 2) > 4:
    wrong.append(f"the design stands at {x0:.0f},{y0:.0f}, not centred at {(W - w) / 2:.0f},{(H - h) / 2:.0f}")
print(f"design measured: {'; '.join(wrong)} (panel fill {left}..{right} across, from {top} down)" if wrong else share)
sys.exit(1 if wrong else 0)
PY
}

# main_full: the main window is in the full-screen state, covering the screen, whatever else shows.
main_full() { windows | awk -F'\t' -v g="${LW}x$LH+0+0" '$2 == "KLUNK" && $3 == g && $4 == "full" { f = 1 } END { exit !f }'; }
# box_seen TITLE: the box is on the screen, not behind the full-screen window: its background fills a good
# part of its area in a screenshot. A box drawn inside the window (Wayland) is seen by its panel there already.
box_seen() {
    local id geometry bw bh grey
    id=$(box "$1") || return 1
    ! boxes_in_window || return 0
    geometry=$(windows | awk -F'\t' -v id="$id" '$1 == id { print $3 }')
    IFS='x+' read -r bw bh _ _ <<<"$geometry"
    shot "$work/box.ppm" && grey=$("${look[@]}" "$work/box.ppm" count 239 239 239) || return 1
    ((grey * 3 > bw * bh))
}
# The help viewer: a window of its own, not full screen, of a readable size, with the keys.
help_in_front() {
    local id geometry bw bh
    id=$(box "KLUNK Help") || return 1
    ! boxes_in_window || { "${KIND}_focused" "$id"; return; }
    geometry=$(windows | awk -F'\t' -v id="$id" '$1 == id { print $3 }')
    IFS='x+' read -r bw bh _ _ <<<"$geometry"
    ((bw >= 200 && bh >= 200)) || return 1
    "${KIND}_focused" "$id"
}
menu_shown() {
    local answers
    # The background's colour at the top right, clear of a pointer that weston draws at the top left.
    shot "$work/menu.ppm" && answers=$("${look[@]}" "$work/menu.ppm" pixel $((W - 10)) 10 count 255 255 0) &&
        [ "$(sed -n 1p <<<"$answers")" = "240 64 0" ] && (($(sed -n 2p <<<"$answers") > 200))
}
about_shown() {
    local answers
    only_covering "KLUNK: about" && shot "$work/about.ppm" &&
        answers=$("${look[@]}" "$work/about.ppm" count 255 255 0 pixel "$px" "$py") &&
        (($(sed -n 1p <<<"$answers") > 2000)) && [ "$(sed -n 2p <<<"$answers")" != "255 64 0" ]
}

# --- Boxes inside the window (Wayland) -----------------------------------------------------------------
# Under Wayland a window that opens over a full-screen one gets no keys (sway 1.7) or sends it down below the
# panel (weston): KLUNK draws its message boxes and the help inside its full-screen window instead. Such a box is
# seen as the one window covering the screen with the box's grey panel in it.
boxes_in_window() { [ "$KIND" = sway ] || [ "$KIND" = weston ]; }
# panel_in_window: prints the id of the one window, covering the screen, when a box's panel shows in it.
panel_in_window() {
    local grey
    only_covering || return 1
    shot "$work/panel.ppm" && grey=$("${look[@]}" "$work/panel.ppm" count 239 239 239) || return 1
    ((grey > 4000)) || return 1
    windows | cut -f1
}

# KLUNK_WALK_SESSIONS picks other sessions and sizes by hand, e.g. "sway:1366x768 x:1366x768"; sway takes the
# desktop's scale after the size ("sway:1920x1080@1.5").
for session in ${KLUNK_WALK_SESSIONS:-sway:640x480 x:640x480 sway:1920x1080 x:1920x1080 x:1366x768 mutter:1366x768
    weston:1366x768 sway:1920x1080@1.25 sway:1920x1080@1.5}; do
    size=${session#*:}
    scale=1
    [[ "$size" != *@* ]] || { scale=${size#*@}; size=${size%@*}; }
    walk "${session%%:*}" "${size%x*}" "${size#*x}" "$scale"
done
