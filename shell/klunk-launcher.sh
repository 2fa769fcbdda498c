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
# The folder above, absolute, since the program runs from the home folder. The system resolves ".." from
# where the script really lies; a subshell to resolve it here would cost every start a process.
case $here in
/*) prefix=$here/.. ;;
*) prefix=$PWD/$here/.. ;;
esac
# Options that need no window run where they were given, so a relative --export-csv path means what
# the person typed, nothing is laid into the home folder and no box waits for a click.
for arg in "$@"; do
    case $arg in
    -h | --help | --version | --export-csv | --export-csv=* | --export-year-csv)
        exec "$prefix/libexec/klunk/klunk" "$@"
        ;;
    esac
done
data="$prefix/share/klunk"
home="${KLUNK_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/klunk}"
# Where KLUNK cannot start at all: said on standard error, and in a box when there is a display,
# since a start from the desktop menu shows no standard error.
give_up() {
    echo "klunk: $1" >&2
    if [ -n "${DISPLAY-}${WAYLAND_DISPLAY-}" ]; then
        "$prefix/libexec/klunk/klunk" --launcher-message "$1" >/dev/null 2>&1
    fi
    exit 1
}
# "--" everywhere: a folder name may start with "-".
if [ -e "$home" ] && [ ! -d "$home" ]; then
    give_up "the home folder \"$home\" (KLUNK_HOME) is a file, not a folder; set KLUNK_HOME to a folder."
fi
if [ ! -d "$home" ] && ! mkdir -p -- "$home" 2>/dev/null; then
    give_up "the home folder \"$home\" could not be made; set KLUNK_HOME to a folder you can write."
fi
# What stands at a data file's name that KLUNK cannot read as a file, in words (in $what); false for a
# file, a link to one, or nothing.
what_is_at() {
    if [ -d "$1" ]; then
        what="a folder"
    elif [ -p "$1" ]; then
        what="a named pipe"
    elif [ -b "$1" ] || [ -c "$1" ]; then
        what="a device"
    elif [ -S "$1" ]; then
        what="a socket"
    elif [ -L "$1" ] && [ ! -e "$1" ]; then
        what="which leads to no file"
    else
        return 1
    fi
    if [ -L "$1" ]; then
        what="a link to \"$(readlink -- "$1")\", $what"
    fi
}
# Lay in each data file the folder lacks. Whatever is at its name is the person's, a link even when it
# leads nowhere: it is never written through or replaced, and named when KLUNK cannot read it. A file
# that cannot be laid in does not stop the start: KLUNK says in its own message box what it misses
# when it needs it.
# All the missing files go in one cp: each process started costs a first start several milliseconds.
# They are copied into a folder of their own beside them and only then renamed into place, each whole
# or not at all: a full disk leaves no part of a data file under its real name, and the next start
# lays it in again. -n: a file that turns up in the meantime is left alone.
not_laid_in=""
lay_in() {
    set -- # the function's own list of files; the program's arguments stay as they are
    for file in "$data"/*; do
        [ -f "$file" ] || continue
        target="$home/${file##*/}"
        if what_is_at "$target"; then
            echo "klunk: \"$target\" is $what; KLUNK's ${file##*/} is not laid in over it." >&2
        elif [ ! -e "$target" ] && [ ! -L "$target" ]; then
            set -- "$@" "$file"
        fi
    done
    [ $# = 0 ] && return 0
    if ! laying=$(mktemp -d -- "$home/.klunk-laying-in.XXXXXXXX" 2>/dev/null); then
        for file in "$@"; do
            not_laid_in="$not_laid_in ${file##*/}"
        done
        return 0
    fi
    trap 'rm -rf -- "$laying"; exit 1' HUP INT TERM
    cp -- "$@" "$laying/" 2>/dev/null
    copied=$?
    # Only when the cp failed is it worth a closer look: which copies are whole.
    for file in "$@"; do
        shift
        if [ $copied = 0 ] || cmp -s -- "$file" "$laying/${file##*/}"; then
            set -- "$@" "$laying/${file##*/}"
        else
            not_laid_in="$not_laid_in ${file##*/}"
        fi
    done
    [ $# = 0 ] || mv -n -- "$@" "$home/" 2>/dev/null
    for file in "$@"; do
        target="$home/${file##*/}"
        if [ -e "$file" ] && [ ! -e "$target" ] && [ ! -L "$target" ]; then
            not_laid_in="$not_laid_in ${file##*/}"
        fi
    done
    rm -rf -- "$laying"
    trap - HUP INT TERM
}
lay_in
if [ -n "$not_laid_in" ]; then
    echo "klunk: could not lay these data files into \"$home\":$not_laid_in; KLUNK starts without them." >&2
fi
if ! cd -- "$home"; then
    give_up "the home folder \"$home\" could not be entered."
fi
# The windows' screen-sized surfaces in huge pages: the first showing of a window then takes a few
# page faults instead of thousands. Blocks of 256 KiB and more (surfaces, pictures) get memory of
# their own that goes back to the system when freed, and the heap gives back what it has free above
# a megabyte: left to itself, the C library raises both bounds each time a large block goes, and
# the screenfuls of start-up stay counted to the program at rest. The person's own setting comes
# after ours, so it wins, and the program hands it back unchanged to the programs it starts.
KLUNK_PERSON_GLIBC_TUNABLES=${GLIBC_TUNABLES+=$GLIBC_TUNABLES}
export KLUNK_PERSON_GLIBC_TUNABLES
ours=glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=262144:glibc.malloc.trim_threshold=1048576
export GLIBC_TUNABLES="$ours${GLIBC_TUNABLES:+:$GLIBC_TUNABLES}"
exec "$prefix/libexec/klunk/klunk" "$@"
