#!/usr/bin/env bash
# Reads and matches a 10,000-transaction statement of each format (CSV, QIF, OFX 1, OFX 2) through the
# program's reading child, as Alt+I and --import do. Goal: at most 300 ms each.
# Usage: bench/statement_time.sh [build folder] [runs]   (default build-release, 7 runs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
runs=${2:-7}
cmake --build "$build" --target klunk statement_time >/dev/null
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/statement_time" "$build/shell/klunk" "$runs"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
