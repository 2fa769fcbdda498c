#!/bin/sh
# Starts KLUNK in the person's own home folder, laying in the data files it lacks there
# (never over one that is there), so the first run records that folder as its home.
# A start when everything is in place runs no other process: only shell built-ins.
case $0 in
*/*) self=$0 ;;
*) self=$(command -v -- "$0") ;;
esac
# Follow a link to the installed script (rare: a packager's link in a bin folder).
[ -L "$self" ] && self=$(readlink -f -- "$self")
here=${self%/*}
prefix=$(cd -P -- "$here/.." && pwd -P) || exit 1
# Options that need no window run where they were given, so a relative --export-csv path means what
# the person typed, and nothing is laid into the home folder.
for arg in "$@"; do
    case $arg in
    -h | --help | --version | --export-csv | --export-csv=*) exec "$prefix/libexec/klunk/klunk" "$@" ;;
    esac
done
data="$prefix/share/klunk"
home="${KLUNK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/klunk}"
# "--" everywhere: a folder name may start with "-".
if [ -e "$home" ] && [ ! -d "$home" ]; then
    echo "klunk: the home folder \"$home\" (KLUNK_HOME) is a file, not a folder; set KLUNK_HOME to a folder." >&2
    exit 1
fi
if [ ! -d "$home" ] && ! mkdir -p -- "$home"; then
    echo "klunk: the home folder \"$home\" could not be made; set KLUNK_HOME to a folder you can write." >&2
    exit 1
fi
missing=""
for file in "$data"/*; do
    [ -f "$file" ] || continue
    [ -e "$home/${file##*/}" ] || missing="$missing
$file"
done
if [ -n "$missing" ]; then
    # One copy for all that are missing; names are split at line ends only, and not globbed.
    old_ifs=$IFS
    IFS='
'
    set -f
    # shellcheck disable=SC2086
    cp -- $missing "$home/" || exit 1
    set +f
    IFS=$old_ifs
fi
if ! cd -- "$home"; then
    echo "klunk: the home folder \"$home\" could not be entered." >&2
    exit 1
fi
# The windows' screen-sized surfaces in huge pages: the first showing of a window then takes a few
# page faults instead of thousands. The person's own setting comes after ours, so it wins, and the
# program hands it back unchanged to the programs it starts.
KLUNK_PERSON_GLIBC_TUNABLES=${GLIBC_TUNABLES+=$GLIBC_TUNABLES}
export KLUNK_PERSON_GLIBC_TUNABLES
export GLIBC_TUNABLES="glibc.malloc.hugetlb=1${GLIBC_TUNABLES:+:$GLIBC_TUNABLES}"
exec "$prefix/libexec/klunk/klunk" "$@"
