#!/usr/bin/env bash
# Builds the budget-file fuzzer with clang in its own build folder and runs it for a number of seconds.
# Usage: tests/fuzz/run_fuzz.sh [seconds]   (default 30; KLUNK_FUZZ_BUILD overrides the build folder)
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${KLUNK_FUZZ_BUILD:-$root/build-fuzz}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKLUNK_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_budget_format

# The corpus lives in the build folder; the committed fixtures seed it.
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
cp "$root"/tests/budgetfiles/data/*.dat "$corpus"/

log="$build/fuzz.log"
"$build/tests/fuzz/fuzz_budget_format" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/" "$corpus" >"$log" 2>&1 || {
    tail -n 40 "$log"
    echo "fuzzer stopped on a failure; see $log and the crash-* file in $build"
    exit 1
}
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
echo "fuzz_budget_format: ${runs:-?} inputs tried in ${seconds} s"
