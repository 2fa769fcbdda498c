#!/usr/bin/env bash
# Time from process start to the first window shown (the month menu on a later run),
# measured under Xvfb over several runs. Usage: bench/startup_time.sh [klunk binary] [runs]
set -euo pipefail
bin=${1:-build/shell/klunk}
runs=${2:-5}
bin=$(readlink -f "$bin")
# A display of its own: xvfb-run picks a free one and waits until it answers.
if [ -z "${KLUNK_BENCH_UNDER_XVFB:-}" ]; then
    KLUNK_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 640x480x24" "$0" "$bin" "$runs"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
mkdir -p "$work/home"
cp "$(dirname "$(readlink -f "$0")")/../shell/data/fenwix.dat" "$work/home/"
# A first run records the home folder, so that the timed runs start straight at the menu.
mkdir -p "$XDG_CONFIG_HOME/KLUNK"
printf '[Home]\nHomeDir=%s\n' "$work/home" > "$XDG_CONFIG_HOME/KLUNK/KLUNK.conf"
cd "$work/home"
times=()
# One timed start; fails when the program never showed a window.
time_one_start() {
    local start end pid
    start=$(date +%s%N)
    "$bin" >"$work/klunk.log" 2>&1 &
    pid=$!
    # Poll often: xdotool's own --sync waits half a second between looks.
    until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.02
    done
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    elapsed=$(((end - start) / 1000000))
}
for ((i = 0; i < runs; i++)); do
    # Xvfb now and then refuses a connection while it is polled this often: try that start again.
    for attempt in 1 2 3; do
        time_one_start && break
        [ "$attempt" = 3 ] && { echo "klunk never showed a window:" >&2; cat "$work/klunk.log" >&2; exit 1; }
    done
    times+=("$elapsed")
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to first window (ms): ${times[*]}"
echo "median: ${sorted[$((runs / 2))]} ms"
