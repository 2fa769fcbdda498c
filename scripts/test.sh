#!/usr/bin/env bash
# Builds KLUNK and runs every test headless, and checks its Debian package; then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of the budget-file fuzzer. Between them, a
# short walk through the program in sway, openbox and mutter (tests/desktop/walk.sh) and a month kept with
# the screen reader Orca (tests/desktop/speech.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
jobs=$(nproc)

# Formatting is part of the build's hygiene: fail early on a file that strays from .clang-format.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKLUNK_WERROR=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"
# The real thing in real desktop sessions: a tiling Wayland compositor and an X11 window manager.
bash tests/desktop/walk.sh build-test
# A month by keyboard alone with the screen reader Orca: every question, result, total and balance heard.
bash tests/desktop/speech.sh build-test
# The Debian package builds, unpacks into a clean folder and holds what a desktop expects.
bash scripts/check-package.sh build-test

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKLUNK_SANITIZE=ON -DKLUNK_WERROR=ON
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j "$jobs"

bash tests/fuzz/run_fuzz.sh "${KLUNK_FUZZ_SECONDS:-30}"
