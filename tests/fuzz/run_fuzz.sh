#!/usr/bin/env bash
# Builds the fuzzers with clang in their own build folder and runs each for a third of the seconds: the budget
# format over bytes, the files on disk through loading and saving, and the bank statement readers (CSV, QIF).
# Usage: tests/fuzz/run_fuzz.sh [seconds]   (default 30; KLUNK_FUZZ_BUILD overrides the build folder)
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${KLUNK_FUZZ_BUILD:-$root/build-fuzz}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKLUNK_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_budget_format fuzz_budget_files fuzz_statements

# The file fuzzer saves with a sync per file: a memory file system keeps that cheap where there is one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

share=$(( (seconds + 2) / 3 ))
for target in fuzz_budget_format fuzz_budget_files fuzz_statements; do
    # Each corpus lives in the build folder; the committed seeds start it.
    corpus="$build/corpus-$target"
    mkdir -p "$corpus"
    cp "$root"/tests/fuzz/corpus/* "$corpus"/
    if [ "$target" = fuzz_statements ]; then
        cp "$root"/tests/statements/data/*.csv "$root"/tests/statements/data/*.qif "$corpus"/
    fi
    log="$build/$target.log"
    # Inputs up to a little over the 64 KB read limit, so the cut-off path is reached too.
    "$build/tests/fuzz/$target" -max_total_time="$share" -max_len=70000 -print_final_stats=1 \
        -artifact_prefix="$build/$target-" "$corpus" >"$log" 2>&1 || {
        tail -n 40 "$log"
        echo "$target stopped on a failure; see $log and the crash-* file in $build"
        exit 1
    }
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)"
    echo "$target: ${runs:-?} inputs tried in ${share} s, ${cov:-cov: ?} edges"
done
