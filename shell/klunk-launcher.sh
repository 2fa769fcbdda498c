#!/bin/sh
# Starts KLUNK in the person's own home folder, laying in the data files it lacks there
# (never over one that is there), so the first run records that folder as its home.
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
data="$prefix/share/klunk"
home="${KLUNK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/klunk}"
# "--" everywhere: a folder name may start with "-".
if [ -e "$home" ] && [ ! -d "$home" ]; then
    echo "klunk: the home folder \"$home\" (KLUNK_HOME) is a file, not a folder; set KLUNK_HOME to a folder." >&2
    exit 1
fi
if ! mkdir -p -- "$home"; then
    echo "klunk: the home folder \"$home\" could not be made; set KLUNK_HOME to a folder you can write." >&2
    exit 1
fi
for file in "$data"/*; do
    [ -f "$file" ] || continue
    name=$(basename -- "$file")
    [ -e "$home/$name" ] || cp -- "$file" "$home/$name"
done
if ! cd -- "$home"; then
    echo "klunk: the home folder \"$home\" could not be entered." >&2
    exit 1
fi
exec "$prefix/libexec/klunk/klunk" "$@"
