#!/usr/bin/env bash
# The year view's gathering and the year CSV over ten years of month files: 240 budgets and spend-down sheets,
# this year's in the home folder and nine earlier years' in their year folders, each a budget of 3 income and
# 20 expense items. Prints min / median / max over the runs, with the load average before and after.
#   - gathering and CSV inside the program's own code (year_files_bench, Google Benchmark, one repetition a run);
#   - `klunk --export-year-csv --year YYYY` as a person runs it, process start included.
# Usage: bench/year_time.sh [build folder] [runs]    (default: build-release, else build-dev; 7 runs)
# Goal: at most 50 ms each.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
root=$(dirname "$here")
build=${1:-}
if [ -z "$build" ]; then
    build=$root/build-release
    [ -d "$build" ] || build=$root/build-dev
fi
runs=${2:-7}
bench=$build/bench/year_files_bench
klunk=$build/shell/klunk
[ -x "$bench" ] || { echo "no $bench: build the target year_files_bench" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home/
today=2026
year=2021

python3 - "$home" "$today" <<'PY'
import os, sys
home, today = sys.argv[1], int(sys.argv[2])
codes = ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"]
names = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"]
def field(text):
    return text.ljust(25)
def budget(month, year, spent):
    rows = [("h", "Budget for " + names[month], "0"), ("h", "%02d-15-%04d" % (month + 1, year), "0")]
    rows += [("i", "Income %d" % i, "%d.50" % (1000 + i)) for i in range(3)]
    rows += [("e", "Expense %d" % i, "%d.25" % (20 * i + (7 if spent else 0))) for i in range(20)]
    return "".join("%s\r\n%s\r\n%s\r\n" % (k, field(n), field(a.rjust(8))) for k, n, a in rows).encode("cp1252")
os.makedirs(home)
for year in range(today - 9, today + 1):
    folder = home if year == today else os.path.join(home, str(year))
    os.makedirs(folder, exist_ok=True)
    for m, code in enumerate(codes):
        open(os.path.join(folder, "fenwix." + code), "wb").write(budget(m, year, False))
        open(os.path.join(folder, "spnd." + code), "wb").write(budget(m, year, True))
PY
echo "$(find "$home" -type f | wc -l) month files, years $((today - 9)) to $today; reading $year"

load() { cut -d' ' -f1-3 /proc/loadavg; }
summary() { # name, then one figure (ms) a line on standard input
    python3 -c '
import sys, statistics
v = sorted(float(x) for x in sys.stdin.read().split())
print("%-28s min %7.2f  median %7.2f  max %7.2f ms  (%d runs)" % (sys.argv[1], v[0], statistics.median(v), v[-1], len(v)))
' "$1"
}

echo "load before: $(load)"
json=$work/bench.json
KLUNK_BENCH_HOME=$home KLUNK_BENCH_YEAR=$year KLUNK_BENCH_TODAY=$today "$bench" --benchmark_repetitions="$runs" \
    --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json >/dev/null
for name in YearViewGathering YearCsv; do
    python3 -c '
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration" and b["name"] == sys.argv[2]:
        print(b["real_time"])
' "$json" "$name" | summary "$name (in the program)"
done

if [ -x "$klunk" ]; then
    config=$work/config
    mkdir -p "$config"
    # timed ARGS...: one run of the program, in ms, from the fork to its end.
    timed() {
        python3 -c '
import os, subprocess, sys, time
env = dict(os.environ, KLUNK_HOME=sys.argv[1], XDG_CONFIG_HOME=sys.argv[2])
start = time.perf_counter()
subprocess.run(sys.argv[3:], env=env, stdout=subprocess.DEVNULL, check=True)
print((time.perf_counter() - start) * 1000)
' "${home%/}" "$config" "$klunk" "$@"
    }
    # The program's start alone (loading its libraries), to tell from the year's share; the two interleaved.
    for _ in $(seq "$runs"); do
        echo "csv $(timed --export-year-csv --year "$year")"
        echo "start $(timed --version)"
    done >"$work/runs"
    sed -n 's/^csv //p' "$work/runs" | summary "klunk --export-year-csv"
    sed -n 's/^start //p' "$work/runs" | summary "klunk --version (start alone)"
fi
echo "load after: $(load)"
