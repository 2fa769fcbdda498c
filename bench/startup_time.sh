#!/usr/bin/env bash
# Time from process start to the first window shown (the month menu on a later run),
# measured under Xvfb over several runs. Usage: bench/startup_time.sh [klunk binary] [runs]
set -euo pipefail
bin=${1:-build/shell/klunk}
runs=${2:-5}
bin=$(readlink -f "$bin")
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
display=:97
Xvfb $display -screen 0 640x480x24 >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display XDG_CONFIG_HOME=$work/config
mkdir -p "$work/home"
cp "$(dirname "$0")/../shell/data/fenwix.dat" "$work/home/"
# A first run records the home folder, so that the timed runs start straight at the menu.
mkdir -p "$XDG_CONFIG_HOME/KLUNK"
printf '[Home]\nHomeDir=%s\n' "$work/home" > "$XDG_CONFIG_HOME/KLUNK/KLUNK.conf"
cd "$work/home"
times=()
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$bin" >/dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    end=$(date +%s%N)
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
    times+=($(((end - start) / 1000000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to first window (ms): ${times[*]}"
echo "median: ${sorted[$((runs / 2))]} ms"
