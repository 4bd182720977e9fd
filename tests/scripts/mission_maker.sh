#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The mission maker deals its pack into the folder it is given, and an option in that place is a
# question or a mistake: "--help" tells the usage on stdout, anything else starting with "-" is a
# usage error told on stderr, and neither makes a folder or deals a puzzle.
set -u
maker="$BUILD_DIR/tools/make-missions/tessaron-make-missions"
[ -x "$maker" ] || { echo "SKIP: $maker not built"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

while read -r arg want where; do
    "$maker" "$arg" >out 2>err
    rc=$?
    [ "$rc" = "$want" ] || fail "$arg exits $rc, not $want"
    grep -q "usage: tessaron-make-missions" "$where" || fail "$arg tells the usage on std$where"
    [ -z "$(ls -A | grep -vx -e out -e err)" ] || fail "$arg makes nothing: $(ls -A | tr '\n' ' ')"
done <<'CASES'
--help 0 out
-o 2 err
--survey 2 err
CASES

[ "$failures" = 0 ] && echo "every case passed"
exit "$((failures > 0))"
