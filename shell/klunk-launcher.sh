#!/bin/sh
# Starts KLUNK in the person's own home folder, laying in the data files it lacks there
# (never over one that is there), so the first run records that folder as its home.
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
# Options that need no window run where they were given, so a relative --export-csv path means what
# the person typed, and nothing is laid into the home folder.
for arg in "$@"; do
    case $arg in
    -h | --help | --version | --export-csv | --export-csv=*) exec "$prefix/libexec/klunk/klunk" "$@" ;;
    esac
done
data="$prefix/share/klunk"
home="${KLUNK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/klunk}"
mkdir -p "$home" || exit 1
for file in "$data"/*; do
    [ -f "$file" ] || continue
    name=$(basename "$file")
    [ -e "$home/$name" ] || cp "$file" "$home/$name"
done
cd "$home" || exit 1
exec "$prefix/libexec/klunk/klunk" "$@"
