#!/bin/sh
# The launcher against awkward KLUNK_HOME values, with a stand-in program that reports its folder.
# Usage: launcher_test.sh <launcher script>
set -u
launcher=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/bin" "$root/libexec/klunk" "$root/share/klunk"
cp "$launcher" "$root/bin/klunk"
printf 'data' >"$root/share/klunk/fenwix.dat"
printf '#!/bin/sh\npwd\n' >"$root/libexec/klunk/klunk"
chmod +x "$root/bin/klunk" "$root/libexec/klunk/klunk"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# Whether the launcher left the folder it lays the data files in through.
laying_left() {
    for left in "$1"/.klunk-laying-in.*; do
        [ -e "$left" ] && return 0
    done
    return 1
}

# Started by a relative name through a linked folder: the program beside the real script runs, in the home folder.
mkdir -p "$root/elsewhere"
ln -s "$root/bin" "$root/elsewhere/linked-bin"
out=$(cd "$root/elsewhere" && KLUNK_HOME="$root/relative home" linked-bin/klunk 2>&1) ||
    fail "a start by a relative name through a link failed: $out"
[ "$out" = "$root/relative home" ] || fail "a start by a relative name ran in \"$out\""

# A file where the folder should be: a clear message, no program started.
printf 'x' >"$root/afile"
out=$(cd "$root" && KLUNK_HOME="$root/afile" "$root/bin/klunk" 2>&1) && fail "a file as home started the program"
case $out in *"is a file, not a folder"*) ;; *) fail "no clear message for a file: $out" ;; esac

# A name starting with "-" is a folder name like any other, not an option.
out=$(cd "$root" && KLUNK_HOME="-dash home" "$root/bin/klunk" 2>&1) || fail "a folder starting with - failed: $out"
[ "$out" = "$root/-dash home" ] || fail "program ran in \"$out\""
[ "$(cat "$root/-dash home/fenwix.dat")" = data ] || fail "data file not laid in"

# A folder that cannot be made (its parent is a file).
out=$(KLUNK_HOME="$root/afile/sub" "$root/bin/klunk" 2>&1) && fail "an impossible folder started the program"
case $out in *"could not be made"*) ;; *) fail "no clear message when the folder cannot be made: $out" ;; esac

# A data file already there is never replaced.
mkdir -p "$root/home" && printf 'mine' >"$root/home/fenwix.dat"
KLUNK_HOME="$root/home" "$root/bin/klunk" >/dev/null 2>&1 || fail "a normal start failed"
[ "$(cat "$root/home/fenwix.dat")" = mine ] || fail "an existing data file was replaced"
# Awkward data file names are laid in as they are, and the one already there is kept.
printf 'tune' >"$root/share/klunk/my *tune.wav"
KLUNK_HOME="$root/home" "$root/bin/klunk" >/dev/null 2>&1 || fail "a start with a new data file failed"
[ "$(cat "$root/home/my *tune.wav" 2>/dev/null)" = tune ] || fail "a data file with a blank and a * was not laid in"
[ "$(cat "$root/home/fenwix.dat")" = mine ] || fail "an existing data file was replaced"

# A dangling link at a data file's name is the person's: not written through, and the start goes on.
mkdir -p "$root/linked"
ln -s "$root/nowhere/fenwix.dat" "$root/linked/fenwix.dat"
ln -s "$root/gone.wav" "$root/linked/my *tune.wav"
out=$(KLUNK_HOME="$root/linked" "$root/bin/klunk" 2>/dev/null) || fail "a dangling link stopped the start: $out"
[ "$out" = "$root/linked" ] || fail "with a dangling link the program ran as \"$out\""
if [ ! -L "$root/linked/fenwix.dat" ] || [ -e "$root/nowhere" ] || [ -e "$root/gone.wav" ]; then
    fail "a dangling link was written through"
fi

# Whatever stands at a data file's name that KLUNK cannot read as a file is named on standard error with
# what it is, left as it is, and the start goes on. Each case: how to make it, then what is said.
for case in \
    "dangling|ln -s '$root/nowhere/fenwix.dat' fenwix.dat|is a link to \"$root/nowhere/fenwix.dat\", which leads to no file" \
    "loop|ln -s fenwix.dat fenwix.dat|is a link to \"fenwix.dat\", which leads to no file" \
    "device|ln -s /dev/zero fenwix.dat|is a link to \"/dev/zero\", a device" \
    "folder|mkdir fenwix.dat|is a folder" \
    "pipe|mkfifo fenwix.dat|is a named pipe" \
    "link to a folder|mkdir real && ln -s real fenwix.dat|is a link to \"real\", a folder"; do
    name=${case%%|*}
    rest=${case#*|}
    make=${rest%%|*}
    says=${rest#*|}
    dir="$root/odd $name"
    mkdir -p "$dir"
    (cd "$dir" && eval "$make") || fail "$name: could not be made"
    out=$(KLUNK_HOME="$dir" "$root/bin/klunk" 2>"$root/err") || fail "$name: the start stopped: $(cat "$root/err")"
    [ "$out" = "$dir" ] || fail "$name: the program ran as \"$out\""
    grep -qF "klunk: \"$dir/fenwix.dat\" $says; KLUNK's fenwix.dat is not laid in over it." "$root/err" ||
        fail "$name: not named as it is: $(cat "$root/err")"
    [ -f "$dir/fenwix.dat" ] && [ ! -L "$dir/fenwix.dat" ] && fail "$name: replaced by the data file"
    [ -e "$root/nowhere" ] && fail "$name: written through"
done
# A link to a file is the person's own choice, quietly kept.
mkdir -p "$root/own link" && printf 'own' >"$root/own.dat" && ln -s "$root/own.dat" "$root/own link/fenwix.dat"
KLUNK_HOME="$root/own link" "$root/bin/klunk" >/dev/null 2>"$root/err"
[ -s "$root/err" ] && fail "a link to a file was named: $(cat "$root/err")"
[ "$(cat "$root/own.dat")" = own ] || fail "a link to a file was written through"

# Options that need no window run where they were given: nothing is laid in, no folder made, no box asked
# for, even where the home folder cannot be made.
printf '#!/bin/sh\npwd\nprintf "%%s\\n" "$@" >>"%s/asked"\n' "$root" >"$root/libexec/klunk/klunk"
for option in --export-year-csv --export-csv=fenwix.jan --version; do
    rm -f "$root/asked"
    out=$(cd "$root/elsewhere" && KLUNK_HOME="$root/never made" "$root/bin/klunk" $option 2>&1) ||
        fail "$option through the launcher failed: $out"
    [ "$out" = "$root/elsewhere" ] || fail "$option ran in \"$out\""
    [ -e "$root/never made" ] && fail "$option made the home folder"
    out=$(cd "$root/elsewhere" && DISPLAY=:99 KLUNK_HOME="$root/afile/sub" "$root/bin/klunk" $option 2>&1) ||
        fail "$option with no home folder possible failed: $out"
    grep -q -- --launcher-message "$root/asked" && fail "$option asked for a box"
done
rm -rf "$root/never made" "$root/asked"
printf '#!/bin/sh\npwd\n' >"$root/libexec/klunk/klunk"

# A data file that cannot be laid in (a read-only home folder; here a cp that fails, which also holds
# for root) is named on standard error, and the program starts all the same.
mkdir -p "$root/fakebin" "$root/readonly"
printf '#!/bin/sh\necho "cp: cannot create regular file: Read-only file system" >&2\nexit 1\n' >"$root/fakebin/cp"
chmod +x "$root/fakebin/cp"
out=$(KLUNK_HOME="$root/readonly" PATH="$root/fakebin:$PATH" "$root/bin/klunk" 2>"$root/err") ||
    fail "a data file that could not be laid in stopped the start: $(cat "$root/err")"
[ "$out" = "$root/readonly" ] || fail "without its data files the program ran as \"$out\""
grep -q "could not lay these data files into \"$root/readonly\": fenwix.dat my \*tune.wav; KLUNK starts" "$root/err" ||
    fail "no clear message for data files not laid in: $(cat "$root/err")"
grep -q "^cp:" "$root/err" && fail "a bare cp error reached the person"
if [ "$(id -u)" != 0 ]; then
    mkdir -p "$root/locked" && chmod 555 "$root/locked"
    out=$(KLUNK_HOME="$root/locked" "$root/bin/klunk" 2>/dev/null) || fail "a read-only home stopped the start"
    [ "$out" = "$root/locked" ] || fail "in a read-only home the program ran as \"$out\""
    chmod 755 "$root/locked"
fi

# Where the launcher cannot go on, its message also goes to a box when there is a display: the
# program shows it. Without a display, standard error only.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/asked"\n' "$root" >"$root/libexec/klunk/klunk"
DISPLAY=:99 KLUNK_HOME="$root/afile/sub" "$root/bin/klunk" 2>/dev/null && fail "an impossible folder started the program"
[ "$(sed -n 1p "$root/asked" 2>/dev/null)" = --launcher-message ] || fail "no message box with a display"
grep -q "could not be made" "$root/asked" || fail "the box lacks the message: $(cat "$root/asked")"
rm -f "$root/asked"
env -u DISPLAY -u WAYLAND_DISPLAY KLUNK_HOME="$root/afile" "$root/bin/klunk" 2>/dev/null
[ ! -e "$root/asked" ] || fail "a box was asked for without a display"
WAYLAND_DISPLAY=wayland-0 KLUNK_HOME="$root/afile" "$root/bin/klunk" 2>/dev/null
grep -q "is a file, not a folder" "$root/asked" 2>/dev/null || fail "no message box on Wayland"
printf '#!/bin/sh\npwd\n' >"$root/libexec/klunk/klunk"

# Once everything is in place a start needs no other program, not even one on the PATH.
out=$(KLUNK_HOME="$root/home" PATH=/nonexistent "$root/bin/klunk" 2>&1) || fail "a later start needed a program: $out"
[ "$out" = "$root/home" ] || fail "a later start ran in \"$out\""
# Huge pages and fixed heap bounds for the program itself; the person's own tunables come after ours
# and are handed on.
printf '#!/bin/sh\nprintf "%%s|%%s|%%s" "$GLIBC_TUNABLES" "${KLUNK_PERSON_GLIBC_TUNABLES-}" "${KLUNK_PERSON_GLIBC_TUNABLES+set}"\n' \
    >"$root/libexec/klunk/klunk"
out=$(env -u GLIBC_TUNABLES KLUNK_HOME="$root/home" "$root/bin/klunk" 2>&1)
ours=glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=262144:glibc.malloc.trim_threshold=1048576
[ "$out" = "$ours||set" ] || fail "without a setting of the person's: $out"
out=$(GLIBC_TUNABLES=glibc.malloc.hugetlb=0 KLUNK_HOME="$root/home" "$root/bin/klunk" 2>&1)
[ "$out" = "$ours:glibc.malloc.hugetlb=0|=glibc.malloc.hugetlb=0|set" ] ||
    fail "with the person's setting: $out"
# A first start lays in every missing file with one cp. One that gets only part of the way: the file
# it left unfinished and the one it never reached are named, the whole one is not.
printf '#!/bin/sh\npwd\n' >"$root/libexec/klunk/klunk"
printf 'notes' >"$root/share/klunk/notes.txt"
printf '#!/bin/sh\necho run >>"%s/cp-runs"\nexec "%s" "$@"\n' "$root" "$(command -v cp)" >"$root/fakebin/cp"
out=$(KLUNK_HOME="$root/fresh" PATH="$root/fakebin:$PATH" "$root/bin/klunk" 2>&1) || fail "a first start failed: $out"
[ "$(wc -l <"$root/cp-runs")" = 1 ] || fail "a first start ran cp $(wc -l <"$root/cp-runs") times"
[ "$(cat "$root/fresh/notes.txt" "$root/fresh/fenwix.dat" "$root/fresh/my *tune.wav")" = notesdatatune ] ||
    fail "a first start did not lay in every file"
cat >"$root/fakebin/cp" <<'PARTIAL'
#!/bin/sh
while [ "$1" != -- ]; do shift; done
shift
eval "dest=\${$#}"
printf 'data' >"$dest/fenwix.dat"
printf 'tu' >"$dest/my *tune.wav"
echo "cp: error writing: No space left on device" >&2
exit 1
PARTIAL
out=$(KLUNK_HOME="$root/partial" PATH="$root/fakebin:$PATH" "$root/bin/klunk" 2>"$root/err") ||
    fail "a cp that stopped part way stopped the start: $(cat "$root/err")"
[ "$out" = "$root/partial" ] || fail "after a cp that stopped part way the program ran as \"$out\""
grep -q "into \"$root/partial\": my \*tune.wav notes.txt; KLUNK starts" "$root/err" ||
    fail "not the files a cp left unfinished or never reached: $(cat "$root/err")"
# Nothing unfinished is left under a data file's name, nor anything of the laying in; the next start
# lays in what is missing.
[ -e "$root/partial/my *tune.wav" ] && fail "a file a cp left unfinished is under its real name"
[ "$(cat "$root/partial/fenwix.dat")" = data ] || fail "a file a cp finished was not laid in"
laying_left "$root/partial" && fail "the laying in left something: $(ls -A "$root/partial")"
KLUNK_HOME="$root/partial" "$root/bin/klunk" >/dev/null 2>&1
[ "$(cat "$root/partial/my *tune.wav" "$root/partial/notes.txt")" = tunenotes ] ||
    fail "a later start did not mend what a cp left unfinished"

# A real cp on a full disk: a file size limit makes its writes fail as a full disk does. The large file is
# not left in part under its name, the small ones are laid in, and the next start mends it.
head -c 300000 /dev/zero | tr '\0' 'w' >"$root/share/klunk/snd1.wav"
out=$( (trap '' XFSZ && ulimit -f 64 && KLUNK_HOME="$root/full" "$root/bin/klunk") 2>"$root/err") ||
    fail "a full disk stopped the start: $(cat "$root/err")"
[ "$out" = "$root/full" ] || fail "on a full disk the program ran as \"$out\""
grep -q "into \"$root/full\": snd1.wav; KLUNK starts" "$root/err" || fail "the cut file not named: $(cat "$root/err")"
[ -e "$root/full/snd1.wav" ] && fail "a cut copy was left as snd1.wav ($(wc -c <"$root/full/snd1.wav") bytes)"
[ "$(cat "$root/full/notes.txt")" = notes ] || fail "on a full disk the small files were not laid in"
laying_left "$root/full" && fail "a full disk left something: $(ls -A "$root/full")"
KLUNK_HOME="$root/full" "$root/bin/klunk" >/dev/null 2>&1
cmp -s "$root/share/klunk/snd1.wav" "$root/full/snd1.wav" || fail "the next start did not lay in snd1.wav whole"
exit $failed
