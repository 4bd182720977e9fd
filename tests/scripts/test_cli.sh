#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tessaron-cli from the outside: output forms, exit statuses, repeatable deals.
set -u
cli="$BUILD_DIR/tools/tessaron-cli"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
check() {  # check NAME EXPECTED ACTUAL
  if [[ "$2" != "$3" ]]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
  fi
}

# Example board: code 5 in cell 9, code 2 in cell 11, holder ABC, best 12.
python3 - "$tmp" <<'PY'
import struct, sys
d = sys.argv[1]
cells = [16] * 64
cells[9], cells[11] = 5, 2
rec = struct.pack('<64h', *cells) + struct.pack('<i', 12) + b'ABC'.ljust(32)
open(d + '/ex.tsm', 'wb').write(rec)
open(d + '/short.tsm', 'wb').write(rec[:100])
bad = bytearray(rec); bad[0:2] = struct.pack('<h', 30)
open(d + '/bad.tsm', 'wb').write(bad)
face = [16] * 64
face[0], face[1], face[40], face[42] = 1, 17, 1, 3
open(d + '/face.tsm', 'wb').write(struct.pack('<64h', *face) + struct.pack('<i', 0) + b' ' * 32)
PY

empty=$(printf '16,%.0s' $(seq 1 64)); empty=${empty%,}
excode=$("$cli" code "$tmp/ex.tsm")
check "show --json" "{\"cells\":[${empty/16,16,16,16,16,16,16,16,16,16,16,16/16,16,16,16,16,16,16,16,16,5,16,2}],\"best\":12,\"holder\":\"ABC\",\"code\":\"$excode\"}" \
  "$("$cli" show --json "$tmp/ex.tsm")"
out=$("$cli" show "$tmp/ex.tsm")
check "show rows" 10 "$(wc -l <<<"$out")"
check "show row 1" " . >2  . v1  .  .  .  ." "$(sed -n 2p <<<"$out")"
grep -q '^best: *1200$' <<<"$out" || { echo "FAIL show best"; failures=$((failures + 1)); }

launch=$("$cli" launch --json "$tmp/ex.tsm" 9 9)
after=$(python3 -c 'c=[16]*64; c[19]=2; print(",".join(map(str,c)))')
check "launch --json" "{\"chains\":[{\"cell\":9,\"steps\":[[16,9],[5,10],[16,10],[16,11],[2,19]],\"points\":1,\"over\":true},{\"cell\":9,\"steps\":[],\"points\":0,\"over\":true}],\"cells\":[$after],\"score\":1,\"code\":\"$excode\"}" "$launch"

facejson=$("$cli" launch --json "$tmp/face.tsm" 0 1)
check "face hit scores nothing, face click launches nothing" \
  '{"chains":[{"cell":0,"steps":[[16,0],[17,1]],"points":0,"over":false},{"cell":1,"steps":[],"points":0,"over":false}]' \
  "${facejson%%,\"cells\"*}"

"$cli" new --seed 42 "$tmp/a.tsm" && "$cli" new --seed 42 "$tmp/b.tsm"
cmp -s "$tmp/a.tsm" "$tmp/b.tsm" || { echo "FAIL --seed is not repeatable"; failures=$((failures + 1)); }
check "new size" 164 "$(stat -c %s "$tmp/a.tsm")"
dealt=$("$cli" show --json "$tmp/a.tsm")
check "new holds one face, 63 arrows, best 0" "1 63 0" "$(python3 -c 'import json,sys; d=json.loads(sys.argv[1]); c=d["cells"]; print(c.count(17), sum(1 for x in c if x<16), d["best"])' "$dealt")"

status() { "$@" >/dev/null 2>"$tmp/err"; echo $?; }
check "short file exit" 1 "$(status "$cli" show "$tmp/short.tsm")"
grep -q 'short.tsm.*164 bytes' "$tmp/err" || { echo "FAIL short file message: $(cat "$tmp/err")"; failures=$((failures + 1)); }
check "bad code exit" 1 "$(status "$cli" launch "$tmp/bad.tsm" 0)"
check "missing file exit" 1 "$(status "$cli" show "$tmp/none.tsm")"
check "bad cell exit" 2 "$(status "$cli" launch "$tmp/ex.tsm" 64)"
check "no arguments exit" 2 "$(status "$cli")"
check "unknown subcommand exit" 2 "$(status "$cli" frobnicate)"
check "new into a missing folder exit" 1 "$(status "$cli" new "$tmp/no/such/x.tsm")"

# The command line itself: help for the tool and each command, the version, "--", and usage
# errors of one line that never touch a file.
for cmd in "" show launch new solve code daily; do
  # shellcheck disable=SC2086
  out=$(cd "$tmp" && "$cli" $cmd --help 2>"$tmp/err"); rc=$?
  check "'$cmd --help' exit" 0 "$rc"
  grep -q "^Usage: tessaron-cli ${cmd:+$cmd }" <<<"$out" || { echo "FAIL '$cmd --help' usage: $out"; failures=$((failures + 1)); }
  [[ -s $tmp/err ]] && { echo "FAIL '$cmd --help' wrote on stderr"; failures=$((failures + 1)); }
done
[[ -e $tmp/--help ]] && { echo "FAIL new --help created a file"; failures=$((failures + 1)); }
check "--version" "tessaron-cli $(sed -n 's/^project(Tessaron VERSION \([0-9.]*\).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")" \
  "$("$cli" --version)"
cp "$tmp/ex.tsm" "$tmp/-dash.tsm"
check "show -- -dash.tsm" "$("$cli" show --json "$tmp/ex.tsm")" "$(cd "$tmp" && "$cli" show --json -- -dash.tsm)"
(cd "$tmp" && "$cli" new --seed 7 -- -made.tsm) && check "new -- -made.tsm" 164 "$(stat -c %s "$tmp/-made.tsm")"
usage_error() {  # usage_error ARGS...: exit 2, one line on stderr, nothing on stdout, no file made
  local before after out rc
  before=$(ls -A "$tmp" | grep -vx err | sort)
  out=$(cd "$tmp" && "$cli" "$@" 2>"$tmp/err"); rc=$?
  after=$(ls -A "$tmp" | grep -vx err | sort)
  if [[ $rc -ne 2 || -n $out || $(wc -l <"$tmp/err") -ne 1 || "$before" != "$after" ]]; then
    echo "FAIL '$*' is not a clean usage error: exit $rc, stdout '$out', stderr '$(cat "$tmp/err")'"
    failures=$((failures + 1))
  fi
}
rm -f "$tmp/err"
usage_error --bogus
usage_error show --bogus ex.tsm
usage_error show -x
usage_error new --force-it made.tsm
usage_error new -- 
usage_error new --seed
usage_error new --seed 4294967296 big.tsm
usage_error new a.tsm b.tsm
usage_error launch ex.tsm 1 x
usage_error launch ex.tsm -1
usage_error solve --seconds -1 ex.tsm
usage_error new --code "$excode" --seed 3 made.tsm
usage_error new --grade 上 made.tsm
usage_error new --grade 0 made.tsm
usage_error new --grade advanced --code "$excode" made.tsm
usage_error code
usage_error daily
usage_error daily 2026-02-30
usage_error daily 2026-12-21 2026-12-22
# new never writes over a file unasked, whatever the file is.
printf 'not a puzzle, but precious' >"$tmp/notes.txt"
check "new over an existing file exit" 1 "$(status "$cli" new "$tmp/notes.txt")"
grep -q 'notes.txt.*--force' "$tmp/err" || { echo "FAIL new over a file message: $(cat "$tmp/err")"; failures=$((failures + 1)); }
check "new over an existing file leaves it" "not a puzzle, but precious" "$(cat "$tmp/notes.txt")"
ln -s "$tmp/nowhere.tsm" "$tmp/dangling.tsm"
check "new over a link exit" 1 "$(status "$cli" new "$tmp/dangling.tsm")"
check "new --force over a file exit" 0 "$(status "$cli" new --force --seed 1 "$tmp/a.tsm")"
check "new --force wrote a new deal" 1 "$(cmp -s "$tmp/a.tsm" "$tmp/b.tsm"; echo $?)"

# A holder name with terminal escapes shows them escaped, never raw.
python3 - "$tmp" <<'PY'
import struct, sys
name = b'A\x1b[2JB\x07\\C\x7f'
open(sys.argv[1] + '/esc.tsm', 'wb').write(struct.pack('<64h', *([16] * 64)) + struct.pack('<i', 0) + name.ljust(32))
PY
check "show escapes control characters" 'holder: A\x1b[2JB\x07\\C\x7f' "$("$cli" show "$tmp/esc.tsm" | sed -n 's/ *$//; /^holder/p')"

# Board codes: a file's code, the board back from it, and links in place of a file.
check "code of ex.tsm" 58 "${#excode}"
check "new --code" 0 "$(status "$cli" new --code "$excode" "$tmp/fromcode.tsm")"
check "new --code board" "$("$cli" show --json "$tmp/ex.tsm" | sed 's/"best":12,"holder":"ABC"/"best":0,"holder":"無し"/')" \
  "$("$cli" show --json "$tmp/fromcode.tsm")"
check "new --code takes a link" 0 "$(status "$cli" new --code "tessaron:$excode" "$tmp/fromlink.tsm")"
cmp -s "$tmp/fromcode.tsm" "$tmp/fromlink.tsm" || { echo "FAIL new --code link wrote another board"; failures=$((failures + 1)); }
check "show of a link" "$("$cli" show --json "$tmp/fromcode.tsm")" "$("$cli" show --json "tessaron:$excode")"
check "launch of a link" "$("$cli" launch --json "$tmp/ex.tsm" 9 9)" "$("$cli" launch --json "tessaron:$excode" 9 9)"
check "code of a link" "$excode" "$("$cli" code "tessaron:$excode")"
typo="${excode:0:20}$([[ ${excode:20:1} == 0 ]] && echo 1 || echo 0)${excode:21}"
for bad in "$typo" "${excode:0:57}" "${excode}${excode: -1}" "tessaron:$excode?x" "xyz"; do
  before=$(ls -A "$tmp" | grep -vx err | sort)
  out=$("$cli" new --code "$bad" "$tmp/refused.tsm" 2>"$tmp/err"); rc=$?
  after=$(ls -A "$tmp" | grep -vx err | sort)
  if [[ $rc -ne 1 || -n $out || $(wc -l <"$tmp/err") -ne 1 || "$before" != "$after" ]]; then
    echo "FAIL new --code '$bad': exit $rc, stderr '$(cat "$tmp/err")'"; failures=$((failures + 1))
  fi
  check "show of a bad link '$bad' exit" 1 "$(status "$cli" show "tessaron:$bad")"
done
check "new --code over a file exit" 1 "$(status "$cli" new --code "$excode" "$tmp/notes.txt")"
check "code of a foreign board exit" 1 "$(status "$cli" code "$tmp/bad.tsm")"
grep -q 'bad.tsm' "$tmp/err" || { echo "FAIL code of a foreign board message: $(cat "$tmp/err")"; failures=$((failures + 1)); }
ln -s "$tmp/ex.tsm" "$tmp/tessaron:ex.tsm"
check "a file named tessaron:... as ./" "$excode" "$(cd "$tmp" && "$cli" code ./tessaron:ex.tsm)"

# The code alone wherever a link goes, white space and all; a file of that name comes first; a
# near miss is told as a code.
check "show of a bare code" "$("$cli" show --json "tessaron:$excode")" "$("$cli" show --json "$excode")"
check "launch of a bare code" "$("$cli" launch --json "$tmp/ex.tsm" 9)" "$("$cli" launch --json "$excode" 9)"
check "code of a wrapped code" "$excode" "$("$cli" code "${excode:0:25}
${excode:25:10} ${excode:35}")"
check "code of a wrapped link" "$excode" "$("$cli" code "tessaron:${excode:0:25}
${excode:25}")"
check "new --code of a grouped code" 0 "$(status "$cli" new --code "${excode:0:4} ${excode:4}" "$tmp/grouped.tsm")"
cmp -s "$tmp/fromcode.tsm" "$tmp/grouped.tsm" || { echo "FAIL new --code with a space wrote another board"; failures=$((failures + 1)); }
cp "$tmp/ex.tsm" "$tmp/$excode"
check "a file named as the code comes first" "$("$cli" show --json "$tmp/ex.tsm")" "$(cd "$tmp" && "$cli" show --json "$excode")"
check "a near code exit" 1 "$(status "$cli" code "${excode:0:57}")"
grep -q 'as a board code: .*58 characters' "$tmp/err" || { echo "FAIL a near code is told as a code: $(cat "$tmp/err")"; failures=$((failures + 1)); }

# Scores in the text output as the window shows them; JSON keeps the rules' count, as --help says.
out=$("$cli" launch "$tmp/ex.tsm" 9)
grep -q '; scores 100; game over$' <<<"$out" || { echo "FAIL launch click in hundreds: $out"; failures=$((failures + 1)); }
grep -q '^score: 100$' <<<"$out" || { echo "FAIL launch score in hundreds: $out"; failures=$((failures + 1)); }
for cmd in show launch solve daily review history; do
  "$cli" $cmd --help | tr '\n' ' ' | grep -q 'JSON.*9 is "900"' || { echo "FAIL $cmd --help says JSON's unit"; failures=$((failures + 1)); }
done

# A date that is no date says what is wrong with it.
for pair in "2027-02-30|February 2027 has 28 days" "2028-02-30|February 2028 has 29 days" \
  "2027-13-01|months run from 01 to 12" "2027-04-00|April 2027 run from 01 to 30" "27-1-4|YYYY-MM-DD" \
  "0000-06-01|0001 to 9999"; do
  check "daily ${pair%%|*} exit" 2 "$(status "$cli" daily "${pair%%|*}")"
  grep -q "^tessaron-cli: \"${pair%%|*}\" is no date: .*${pair#*|}" "$tmp/err" ||
    { echo "FAIL daily ${pair%%|*}: $(cat "$tmp/err")"; failures=$((failures + 1)); }
done

# The daily puzzle: the same on every run and every thread count, proved, its moves reaching it.
daily=$("$cli" daily --json 2026-12-27)
check "daily twice" "$daily" "$("$cli" daily --json 2026-12-27)"
check "daily on one thread" "$daily" "$(THREADS=1 OMP_NUM_THREADS=1 taskset -c 0 "$cli" daily --json 2026-12-27 2>/dev/null || "$cli" daily --json 2026-12-27)"
python3 - "$daily" <<'PY' || failures=$((failures + 1))
import json, sys
d = json.loads(sys.argv[1])
assert list(d) == ["date", "code", "grade", "best", "exact", "moves", "link"], list(d)
assert d["date"] == "2026-12-27" and d["grade"] == "上級" and d["exact"] is True, d
assert len(d["code"]) == 58 and d["best"] > 0 and d["moves"], d
PY
code=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["code"])' "$daily")
moves=$(python3 -c 'import json,sys; print(" ".join(map(str, json.loads(sys.argv[1])["moves"])))' "$daily")
best=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["best"])' "$daily")
# shellcheck disable=SC2086
check "daily moves reach the best" "$best" "$("$cli" launch --json "tessaron:$code" $moves | python3 -c 'import json,sys; print(json.load(sys.stdin)["score"])')"
out=$("$cli" daily 2026-12-27)
grep -qx "best:  ${best}00, no game does better" <<<"$out" || { echo "FAIL daily best in hundreds: $out"; failures=$((failures + 1)); }
grep -qx "grade: 上級 (Advanced)" <<<"$out" || { echo "FAIL daily grade's English name: $out"; failures=$((failures + 1)); }
check "daily solve agrees" "$best" "$("$cli" solve --json --seconds 20 "tessaron:$code" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(d["best"] if d["exact"] else "inexact")')"

# The day's best game as a link: launch and review take it where they take a file, and it is the
# link that the README's grammar gives for the code and the moves.
link=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["link"])' "$daily")
check "daily link launches the best" "$best" "$("$cli" launch --json "$link" | python3 -c 'import json,sys; print(json.load(sys.stdin)["score"])')"
cells=$("$cli" show --json "tessaron:$code" | python3 -c 'import json,sys; print(",".join(map(str, json.load(sys.stdin)["cells"])))')
python3 - "$link" "$code" "$cells" "$moves" <<'PY' || { echo "FAIL link grammar"; failures=$((failures + 1)); }
import sys
link, code, cells, moves = sys.argv[1], sys.argv[2], [int(c) for c in sys.argv[3].split(",")], [int(m) for m in sys.argv[4].split()]
A = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
bits = [(v >> (7 - i)) & 1 for v in [ord("1")] + cells for i in range(8)]
bits += [(m >> (5 - i)) & 1 for m in moves for i in range(6)]
crc = 0xFFFF
for b in bits:
    top = crc >> 15
    crc = (crc << 1) & 0xFFFF
    if top ^ b: crc ^= 0x1021
y = 0
for m in moves: y = (y << 6) | m
y = (y << 16) | crc
n = -(-(6 * len(moves) + 16) // 5)
want = "tessaron:" + code + ".1" + "".join(A[(y >> (5 * (n - 1 - d))) & 31] for d in range(n))
assert link == want, (link, want)
PY
game=$("$cli" launch "$link")
check "link launch prints every chain" "$(( $(wc -w <<<"$moves") + 1 ))" "$(wc -l <<<"$game")"
check "link launch score" "score: ${best}00" "$(tail -1 <<<"$game")"
check "bare game launches" "$game" "$("$cli" launch "${link#tessaron:}")"
check "link review" "$(wc -w <<<"$moves")" "$("$cli" review --json --seconds 5 "$link" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)["clicks"]))')"
# shellcheck disable=SC2086
check "CELLs play on after the link's clicks" "$("$cli" launch "tessaron:$code" $moves 0)" "$("$cli" launch "$link" 0)"
# A damaged link, and one whose click the rules cannot play, are refused with the reason.
damaged="${link%?}$( [[ ${link: -1} == 0 ]] && echo 1 || echo 0)"
check "damaged link exit" 1 "$(status "$cli" launch "$damaged")"
grep -q "check does not match" "$tmp/err" || { echo "FAIL damaged link message: $(cat "$tmp/err")"; failures=$((failures + 1)); }
check "damaged link review exit" 1 "$(status "$cli" review "$damaged")"
exlink=$(python3 - "$excode" <<'PY'
import sys
# Ex's board (code 5 in 9, code 2 in 11) with a click on cell 0, an empty cell.
cells = [16] * 64; cells[9], cells[11] = 5, 2
moves = [0]
A = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
bits = [(v >> (7 - i)) & 1 for v in [ord("1")] + cells for i in range(8)] + [(m >> (5 - i)) & 1 for m in moves for i in range(6)]
crc = 0xFFFF
for b in bits:
    top = crc >> 15; crc = (crc << 1) & 0xFFFF
    if top ^ b: crc ^= 0x1021
y = (0 << 16) | crc
print("tessaron:" + sys.argv[1] + ".1" + "".join(A[(y >> (5 * (4 - d))) & 31] for d in range(5)))
PY
)
check "unplayable click exit" 1 "$(status "$cli" launch "$exlink")"
grep -q "click 1 (cell 0) is on an empty cell" "$tmp/err" || { echo "FAIL unplayable click message: $(cat "$tmp/err")"; failures=$((failures + 1)); }
# A proved puzzle of a grade: the same seed gives the same one by any of the grade's names, its
# best is the proved best and its clicks reach it.
newout=$("$cli" new --grade 上級 --seed 2 "$tmp/hard.tsm")
check "new --grade code" "code:  16KHNSS2V3RJ8ARJDFQCJ3JJ53KSQRF9BD1WFDMGK0KRGMP5GBSYHF0GX9" "$(sed -n 2p <<<"$newout")"
check "new --grade seed" "seed:  2" "$(sed -n 1p <<<"$newout")"
"$cli" new --grade Advanced --seed 2 "$tmp/hard2.tsm" >/dev/null && "$cli" new --grade 4 --seed 2 "$tmp/hard4.tsm" >/dev/null
cmp -s "$tmp/hard.tsm" "$tmp/hard2.tsm" && cmp -s "$tmp/hard.tsm" "$tmp/hard4.tsm" ||
  { echo "FAIL new --grade names deal other puzzles"; failures=$((failures + 1)); }
check "new --grade best" '"best":29' "$("$cli" show --json "$tmp/hard.tsm" | grep -o '"best":[0-9]*')"
check "new --grade over a file exit" 1 "$(status "$cli" new --grade 1 "$tmp/hard.tsm")"
grep -q '^seed: *[0-9]*$' <<<"$("$cli" new --grade beginner "$tmp/any.tsm")" ||
  { echo "FAIL new --grade without a seed tells none"; failures=$((failures + 1)); }

[[ $failures -eq 0 ]] && echo "all cli checks passed"
exit $((failures > 0))
