#!/usr/bin/env bash
# Builds the Debian package in a configured and built build folder, unpacks it into a clean folder with
# dpkg -x and checks what it holds: the files, the desktop entry and metainfo validators, the icons'
# sizes, and the unpacked launcher answering without a display.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "${1:?usage: check-package.sh BUILD_DIR}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

rm -f "$build"/klunk_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || { (cd "$build" && cpack -G DEB); exit 1; }
debs=("$build"/klunk_*.deb)
[ -f "${debs[0]}" ] || { echo "no package was made" >&2; exit 1; }
deb=${debs[0]}
dpkg-deb --info "$deb" >/dev/null
dpkg -x "$deb" "$root"

fail() { echo "package check: $*" >&2; exit 1; }
expected=(
    usr/bin/klunk usr/libexec/klunk/klunk
    usr/libexec/klunk/libklunk_sound.so usr/libexec/klunk/libklunk_print.so
    usr/share/klunk/fenwix.dat usr/share/klunk/klunk.hlp usr/share/klunk/license.doc usr/share/klunk/manual.doc
    usr/share/klunk/ding.wav usr/share/klunk/snd1.wav usr/share/klunk/snd2.wav usr/share/klunk/teddy2.wav
    usr/share/applications/klunk.desktop usr/share/metainfo/org.klunk.klunk.metainfo.xml
    usr/share/doc/klunk/copyright
)
for size in 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/klunk.png")
done
for f in "${expected[@]}"; do
    [ -f "$root/$f" ] || fail "missing /$f"
done
[ -x "$root/usr/bin/klunk" ] && [ -x "$root/usr/libexec/klunk/klunk" ] || fail "the launcher or the program is not executable"

desktop-file-validate "$root/usr/share/applications/klunk.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.klunk.klunk.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"
icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/klunk.desktop")
[ "$icon" = klunk ] || fail "the desktop entry names the icon \"$icon\""
grep -q '<launchable type="desktop-id">klunk.desktop</launchable>' "$root/usr/share/metainfo/org.klunk.klunk.metainfo.xml" ||
    fail "the metainfo does not launch klunk.desktop"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/klunk.png"
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

# The unpacked launcher finds its program and data beside it, and answers without a display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/klunk" --version) ||
    fail "klunk --version failed"
[ "$version" = "klunk $(dpkg-deb -f "$deb" Version)" ] || fail "klunk --version said \"$version\""
csv=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/klunk" --export-csv "$root/usr/share/klunk/fenwix.dat") ||
    fail "klunk --export-csv of the default budget failed"
[[ $csv == Kind,Item,Amount* ]] || fail "klunk --export-csv of the default budget gave no CSV"

echo "package check passed: $(basename "$deb"), $(find "$root" -type f | wc -l) files"
