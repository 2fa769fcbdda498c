#!/usr/bin/env bash
# The built program's answers to options that need no window, with no display at all:
# exit codes, where the text goes, and the CSV export of a budget file.
#   command_line_exit.sh PROGRAM VERSION
set -u
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config HOME=$work
failures=0

# expect CODE "ARGS..." : runs the program; its output lands in $work/out and $work/err.
expect() {
    local code=$1
    shift
    "$program" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" != "$code" ]; then
        echo "FAIL: klunk $* exited $got, expected $code; stderr:" >&2
        cat "$work/err" >&2
        failures=$((failures + 1))
        return 1
    fi
}
check() {
    if ! eval "$1"; then
        echo "FAIL: klunk ${2}: $1" >&2
        failures=$((failures + 1))
    fi
}

expect 0 --help && check 'grep -q "^Usage: klunk" "$work/out" && grep -q -- "--export-csv FILE" "$work/out" && grep -q -- "--scale fit|N" "$work/out" && [ ! -s "$work/err" ]' --help
expect 0 -h && check 'grep -q "^Usage: klunk" "$work/out"' -h
expect 0 --version && check '[ "$(cat "$work/out")" = "klunk $version" ] && [ ! -s "$work/err" ]' --version
expect 2 --frobnicate && check 'grep -q "unknown option" "$work/err" && grep -q "^Usage: klunk" "$work/err" && [ ! -s "$work/out" ]' --frobnicate
expect 2 --export-csv && check 'grep -q "needs a budget file" "$work/err"' '--export-csv without a file'
expect 2 --scale many && check '[ ! -s "$work/out" ]' '--scale many'

# A budget with a Windows-1252 name, a comma, a quote and a half cent.
home=$work/home
mkdir -p "$home" "$XDG_CONFIG_HOME/KLUNK"
printf 'h\r\nBudget for January\r\n0\r\nh\r\n01-02-1996\r\n0\r\ni\r\nCaf\351\r\n100\r\ne\r\nRent, "flat"\r\n  40.5\r\ne\r\n\200 fee\r\n2\r\n' >"$home/fenwix.jan"
printf 'Kind,Item,Amount\r\nIncome,Caf\303\251,100.00\r\nExpense,"Rent, ""flat""",40.50\r\nExpense,\342\202\254 fee,2.00\r\nTotal,Income,100.00\r\nTotal,Expenses,42.50\r\nTotal,Balance,57.50\r\n' >"$work/expected.csv"
expect 0 --export-csv "$home/fenwix.jan" && check 'cmp -s "$work/out" "$work/expected.csv"' 'export by path'
# Before the first start no home folder is recorded: a bare name is looked for where the launcher
# lays the budgets, KLUNK_HOME or else $XDG_DATA_HOME/klunk, and a miss names that folder.
mkdir -p "$work/data/klunk" && cp "$home/fenwix.jan" "$work/data/klunk/"
export XDG_DATA_HOME=$work/data
expect 0 --export-csv fenwix.jan && check 'cmp -s "$work/out" "$work/expected.csv"' 'bare name in $XDG_DATA_HOME/klunk'
expect 1 --export-csv fenwix.feb &&
    check 'grep -qF "\"fenwix.feb\" was not found in the folder \"$work/data/klunk\"" "$work/err"' 'miss in $XDG_DATA_HOME/klunk'
rm "$work/data/klunk/fenwix.jan"
export KLUNK_HOME=$home
expect 0 --export-csv fenwix.jan && check 'cmp -s "$work/out" "$work/expected.csv"' 'bare name in KLUNK_HOME'
expect 1 --export-csv fenwix.feb &&
    check 'grep -qF "\"fenwix.feb\" was not found in the folder \"$home\"" "$work/err"' 'miss in KLUNK_HOME'
unset KLUNK_HOME XDG_DATA_HOME
# A bare name is looked up in the home folder of the settings.
printf '[Home]\nHomeDir=%s\n' "$home" >"$XDG_CONFIG_HOME/KLUNK/KLUNK.conf"
expect 0 --export-csv fenwix.jan && check 'cmp -s "$work/out" "$work/expected.csv"' 'export by bare name'
expect 0 --export-csv=fenwix.jan && check 'cmp -s "$work/out" "$work/expected.csv"' 'export with ='
expect 1 --export-csv fenwix.feb && check 'grep -qF "\"fenwix.feb\" was not found in the folder \"$home\"" "$work/err" && [ ! -e "$home/fenwix.feb" ]' 'export of a missing file'
printf 'h\r\nBudget\r\n' >"$home/broken.jan"
expect 1 --export-csv broken.jan && check 'grep -q "is damaged" "$work/err" && [ ! -s "$work/out" ]' 'export of a damaged file'
# A full disk must not pass for a finished export.
if [ -w /dev/full ]; then
    "$program" --export-csv "$home/fenwix.jan" >/dev/full 2>/dev/null
    full=$?
    check '[ "$full" -eq 1 ]' 'export to a full disk'
fi

# The year from the home folder of the settings: January's budget above, no sheets; a damaged sheet is
# named and its month stays empty.
printf 'h\r\nBudget\r\n' >"$home/spnd.mar"
{
    printf 'Month,Income,Expenses,Balance,Left,Spent\r\nJAN,100.00,42.50,57.50,,\r\n'
    for month in FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC; do printf '%s,,,,,\r\n' "$month"; done
    printf 'Total,100.00,42.50,57.50,,\r\n'
} >"$work/year.csv"
expect 0 --export-year-csv && check 'cmp -s "$work/out" "$work/year.csv" && grep -q "$home/spnd.mar" "$work/err"' '--export-year-csv'
mkdir -p "$work/empty"
printf '[Home]\nHomeDir=%s\n' "$work/empty" >"$XDG_CONFIG_HOME/KLUNK/KLUNK.conf"
expect 1 --export-year-csv && check '[ ! -s "$work/out" ] && grep -q "could be read" "$work/err"' '--export-year-csv of an empty folder'

[ "$failures" -eq 0 ] && echo "all command-line checks passed"
exit $((failures > 0))
