#!/usr/bin/env bash
# Builds KLUNK, installs it into ./_install and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build
cmake --install build --prefix "$PWD/_install"
exec "$PWD/_install/bin/klunk" "$@"
