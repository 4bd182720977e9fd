#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The table of best games known that the solver's benchmark measures against: every row still
# replays to its score on its board, and the table only takes a game the engine replays to more
# than the row holds, never the score a search claims.
set -u
command -v python3 >/dev/null || { echo "SKIP: python3 not installed"; exit 77; }
tool="$SOURCE_DIR/bench/best_known.py"
table="$SOURCE_DIR/bench/best_known.tsv"
cli="$BUILD_DIR/tools/tessaron-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
known() { python3 "$tool" --cli "$cli" --table "$tmp/t.tsv" "$@"; }
score() { awk -F'\t' -v s="$1" '$1 == s { print $2 }' "$tmp/t.tsv"; }

python3 "$tool" --cli "$cli" --table "$table" verify || fail "every game of bench/best_known.tsv replays to its score"
missing=$(seq 1 40 | grep -vxFf <(cut -f1 "$table") | tr '\n' ' ')
[ -z "$missing" ] || fail "the table holds a game for each of seeds 1-40, not for $missing"

# A row of seed 8 with a short whole game of it, to grow from.
row8=$(awk -F'\t' '$1 == 8' "$table")
code8=$(cut -f3 <<<"$row8")
printf '8\t%s\t%s\t%s\n' 314 "$code8" "40 22 30 51 44 45 38 21 22 2 21 8 49 12 19 18 34 25 7 23 27 63 37 45 46" >"$tmp/t.tsv"
known verify >/dev/null || fail "a short whole game verifies"

# Each damage is caught by verify, named by its seed or line, and exits 1.
while IFS='|' read -r what row; do
    printf '%b\n' "$row" >"$tmp/bad.tsv"
    out=$(python3 "$tool" --cli "$cli" --table "$tmp/bad.tsv" verify 2>&1)
    rc=$?
    [ "$rc" = 1 ] || fail "$what: verify exits 1, not $rc"
    grep -Eq 'seed 8|bad.tsv:1' <<<"$out" || fail "$what: verify names the row ($out)"
done <<EOF
a score the game does not give|8\t315\t$code8\t40 22 30 51 44 45 38 21 22 2 21 8 49 12 19 18 34 25 7 23 27 63 37 45 46
another board's code|8\t314\t$(awk -F'\t' '$1 == 9 { print $3 }' "$table")\t40 22 30 51 44 45 38 21 22 2 21 8 49 12 19 18 34 25 7 23 27 63 37 45 46
a game cut before its end|8\t313\t$code8\t40 22 30 51 44 45 38 21 22 2 21 8 49 12 19 18 34 25 7 23 27 63 37 45
clicks after the game's end|8\t314\t$code8\t40 22 30 51 44 45 38 21 22 2 21 8 49 12 19 18 34 25 7 23 27 63 37 45 46 5
a cell off the board|8\t314\t$code8\t40 64
a row cut short|8\t314
EOF

# A solve answer that claims more than its clicks give: the table keeps the replayed score.
echo '{"best":999,"moves":[61,4,4,40,3,15,51,43,63,13,59,61,49,33,3,8,36,44,22,22,7,30,46,52,28,55,21,20,27,18,25,53,12]}' >"$tmp/better.json"
echo '{"best":999,"moves":[40,22,30,51,44,45,38,21,22,2,21,8,49,12,19,18,34,25,7,23,27,63,37,45,46]}' >"$tmp/same.json"
echo '{"best":1,"moves":' >"$tmp/cut.json"
cp "$tmp/t.tsv" "$tmp/before.tsv"
known merge 8 "$tmp/same.json" "$tmp/cut.json" >/dev/null 2>&1 || fail "merge exits 0 past a damaged answer"
cmp -s "$tmp/t.tsv" "$tmp/before.tsv" || fail "a game no better than the row leaves the table as it was"
known merge 8 "$tmp/cut.json" "$tmp/better.json" >/dev/null 2>&1
[ "$(score 8)" = 365 ] || fail "a better game replaces the row at its replayed score, not $(score 8)"
known verify >/dev/null || fail "the grown table verifies"
known add 8 40 22 30 51 44 45 38 21 22 2 21 8 49 12 19 18 34 25 7 23 27 63 37 45 46 >/dev/null
[ "$(score 8)" = 365 ] || fail "a worse game given by hand never replaces a better row"
known add 8 40 22 30 >/dev/null 2>&1 && fail "a game cut before its end is refused"
# shellcheck disable=SC2046
known add 3 $(cut -f4 <<<"$row8") >/dev/null 2>&1 && fail "seed 8's game is refused on seed 3's board"
[ "$(grep -vc '^#' "$tmp/t.tsv")" = 1 ] || fail "refused games add no row"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all best-known table checks passed"
