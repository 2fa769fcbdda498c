#!/usr/bin/env bash
# The built program's answers to options that need no window, with no display at all:
# exit codes, where the text goes, and the CSV export of a budget file.
#   command_line_exit.sh PROGRAM VERSION
set -u
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET XDG_RUNTIME_DIR QT_QPA_PLATFORM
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
# An amount beyond the limit counts as the limit, as everywhere: written, named on standard error, exit 0.
printf 'h\r\nBudget for July\r\n0\r\nh\r\n07-01-1996\r\n0\r\ni\r\nLottery\r\n100000000000\r\n' >"$home/limit.jul"
expect 0 --export-csv limit.jul && check 'grep -q "^Income,Lottery,99999999999.99" "$work/out" && grep -q "is beyond 99,999,999,999.99" "$work/err"' 'export of an amount beyond the limit'
# A full disk must not pass for a finished export.
if [ -w /dev/full ]; then
    "$program" --export-csv "$home/fenwix.jan" >/dev/full 2>/dev/null
    full=$?
    check '[ "$full" -eq 1 ]' 'export to a full disk'
fi

# A year from the home folder of the settings: January 1996's budget above, no sheets (nothing left: all spent).
# A damaged sheet has no year of its own and counts for the current year: named there, and that year has nothing
# to show.
printf 'h\r\nBudget\r\n' >"$home/spnd.mar"
{
    printf 'Month,Income,Expenses,Balance,Left,Spent\r\nJAN,100.00,42.50,57.50,,42.50\r\n'
    for month in FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC; do printf '%s,,,,,\r\n' "$month"; done
    printf 'Total,100.00,42.50,57.50,,42.50\r\n'
} >"$work/year.csv"
expect 0 --export-year-csv --year 1996 && check 'cmp -s "$work/out" "$work/year.csv" && [ ! -s "$work/err" ]' '--export-year-csv --year 1996'
expect 0 --export-year-csv --year=1996 && check 'cmp -s "$work/out" "$work/year.csv"' '--export-year-csv --year=1996'
expect 1 --export-year-csv && check '[ ! -s "$work/out" ] && grep -q "$home/spnd.mar" "$work/err" && grep -q "could be read" "$work/err"' '--export-year-csv of this year'
expect 1 --export-year-csv --year 1995 && check '[ ! -s "$work/out" ] && grep -q "No month of the year 1995 is kept" "$work/err"' '--export-year-csv of a year without months'
expect 2 --export-year-csv --year 96 && check 'grep -q "four digits" "$work/err"' '--year 96'
expect 2 --year 1996 && check 'grep -q "goes with --export-year-csv" "$work/err"' '--year alone'
mkdir -p "$work/empty"
printf '[Home]\nHomeDir=%s\n' "$work/empty" >"$XDG_CONFIG_HOME/KLUNK/KLUNK.conf"
expect 1 --export-year-csv && check '[ ! -s "$work/out" ] && grep -q "No month of the year" "$work/err"' '--export-year-csv of an empty folder'

# Without any display a start says what KLUNK needs instead of Qt's abort, also for the launcher's box and for a
# platform asked for whose display is not there.
no_desktop='^klunk: KLUNK needs a desktop session, and no display was found'
expect 1 && check 'grep -q "$no_desktop (DISPLAY and WAYLAND_DISPLAY are not set)\.$" "$work/err"' 'start without a display'
expect 1 --scale 2 && check 'grep -q "$no_desktop" "$work/err"' '--scale 2 without a display'
expect 1 --launcher-message "the home folder could not be made" &&
    check 'grep -q "$no_desktop" "$work/err"' '--launcher-message without a display'
QT_QPA_PLATFORM=xcb expect 1 && check 'grep -q "$no_desktop for QT_QPA_PLATFORM \"xcb\" (DISPLAY is not set)" "$work/err"' 'xcb without DISPLAY'
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=wayland expect 1 &&
    check 'grep -q "$no_desktop for QT_QPA_PLATFORM \"wayland\"" "$work/err"' 'wayland without its display'

# A bank statement onto April's sheet in the home folder of the settings, twice: the second time adds nothing.
sheet() { printf 'h\r\nBudget for April         \r\n       0                 \r\nh\r\n04-01-2026               \r\n       0                 \r\ne\r\nGroceries                \r\n%-25s\r\n' "$1"; }
sheet '  400.00' >"$work/empty/spnd.apr"
sheet '  387.50' >"$work/after.apr"
printf 'Date,Amount,Payee\n2026-04-03,-12.50,CORNER GROCERY 4411\n2026-04-05,-7.00,KIOSK\n2026-03-30,-1.00,CORNER GROCERY\n' >"$work/bank.csv"
printf 'corner grocery => Groceries\n' >"$work/empty/klunk.rules"
expect 0 --import "$work/bank.csv" --month apr && check 'cmp -s "$work/empty/spnd.apr" "$work/after.apr" && [ -e "$work/empty/spnd.apr.bak" ] && grep -q "KIOSK, 7.00: no rule" "$work/err" && grep -q "^Groceries  *400.00  *12.50  *387.50$" "$work/out"' '--import'
expect 0 --import "$work/bank.csv" --month apr && check 'cmp -s "$work/empty/spnd.apr" "$work/after.apr" && grep -q "1 already counted" "$work/out"' '--import of the same statement again'
printf 'Dear bank,\n' >"$work/letter.txt"
expect 1 --import "$work/letter.txt" --month apr && check 'grep -q "is not a bank statement" "$work/err" && cmp -s "$work/empty/spnd.apr" "$work/after.apr"' '--import of a letter'
expect 2 --import "$work/bank.csv" && check 'grep -q "go together" "$work/err"' '--import without --month'

[ "$failures" -eq 0 ] && echo "all command-line checks passed"
exit $((failures > 0))
