#!/usr/bin/env bash
# with_xvfb.sh WxHxD COMMAND...: runs COMMAND on a private X server of that screen and exits as it does.
# The server takes the first free display itself and names it when it is ready (-displayfd), so tests that
# start at once never race for one number, and the command never starts before the server listens. Like a
# server started for one program, it resets when its last client goes.
set -u
screen=$1
shift
dir=$(mktemp -d)
xpid=
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xpid=$!
display=
read -r display <"$dir/display" || true
if [ -z "$display" ]; then
    echo "with_xvfb.sh: the X server did not start" >&2
    cat "$dir/log" >&2
    exit 1
fi
DISPLAY=:$display "$@"
