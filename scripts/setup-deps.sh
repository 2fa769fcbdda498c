#!/usr/bin/env bash
# Installs what KLUNK needs to build, run and test on Debian 12 (run as root).
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev libxcb-randr0-dev
    libgtest-dev googletest libbenchmark-dev libofx-dev clang libclang-rt-dev clang-format git
    fonts-liberation2
    xvfb xauth xdotool x11-apps imagemagick poppler-utils
    dpkg-dev desktop-file-utils appstream
    at-spi2-core python3-pyatspi dbus
    # The desktop walk: a headless sway (KLUNK native through qt6-wayland), openbox and mutter on Xvfb, weston
    # through its X11 backend on Xvfb.
    sway grim wtype xwayland libwayland-dev libwayland-bin qt6-wayland openbox x11-utils jq python3
    weston mutter dbus-daemon
    # The screen-reader session: Orca, its speech to speech-dispatcher's dummy output.
    orca speech-dispatcher
)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
