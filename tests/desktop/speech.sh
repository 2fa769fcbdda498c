#!/usr/bin/env bash
# A month kept by keyboard alone while the screen reader Orca listens, on Xvfb with a private session bus and
# accessibility bus: every question, refusal, result, total and balance must be heard (tests/desktop/speech.py
# holds the walk and the table of what must be heard). Orca's speech goes to speech-dispatcher's dummy output.
#
#   bash tests/desktop/speech.sh BUILD_DIR
#
# Needs orca, speech-dispatcher, at-spi2-core, xvfb, xdotool and dbus (scripts/setup-deps.sh installs them).
# KLUNK_SPEECH_KEEP=FILE keeps Orca's debug log.
set -euo pipefail
build=$(cd "${1:?usage: speech.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
# A real X server, not the test platform.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY
xvfb-run -a -s "-screen 0 640x480x24" dbus-run-session -- \
    /usr/bin/python3 "$here/speech.py" "$build/shell/klunk" "$root/shell/data/fenwix.dat"
