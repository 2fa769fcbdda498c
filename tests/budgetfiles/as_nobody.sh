#!/bin/sh
# Runs the given test binary as the unprivileged user "nobody": folder and file permissions do not bind root,
# so the permission cases skip under root and run here instead. Exits 77 (skipped) where that cannot be done.
# Usage: as_nobody.sh <test binary> [gtest arguments]
[ "$(id -u)" = 0 ] || { echo "not root: the permission cases ran in the ordinary run"; exit 77; }
command -v setpriv >/dev/null || { echo "setpriv is not installed"; exit 77; }
drop="setpriv --reuid=nobody --regid=nogroup --clear-groups"
$drop test -x "$1" || { echo "nobody cannot run $1 (its folder is private)"; exit 77; }
cd /tmp && exec $drop "$@"
