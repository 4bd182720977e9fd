#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tessaron-cli history and review from the outside: the review agrees with solve on every
# position of a pack mission, the history lists what the database holds, and errors exit as
# the other commands do.
set -u
cli="$BUILD_DIR/tools/tessaron-cli"
pack="$SOURCE_DIR/data/missions"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
command -v sqlite3 >/dev/null || { echo "sqlite3 is missing"; exit 77; }

mission="$pack/3-中級-02.tsm"
# A game played by hand, far from the best.
clicks=(21 45 10 34 25)
review=$("$cli" review --json --seconds 60 "$mission" "${clicks[@]}") || fail "review exits 0"
python3 - "$cli" "$mission" "$tmp" "$review" "${clicks[@]}" <<'PY' || fail "review agrees with launch and solve"
import json, struct, subprocess, sys
cli, mission, tmp, review = sys.argv[1:5]
clicks = [int(c) for c in sys.argv[5:]]
r = json.loads(review)
assert [c["cell"] for c in r["clicks"]] == clicks, r
cells = list(struct.unpack("<64h", open(mission, "rb").read()[:128]))
def solve(board, name):
    path = f"{tmp}/{name}.tsm"
    open(path, "wb").write(struct.pack("<64h", *board) + struct.pack("<i", 0) + b" " * 32)
    return path, json.loads(subprocess.run([cli, "solve", "--json", "--seconds", "30", path],
                                           capture_output=True, check=True).stdout)
# The game is left unfinished: its last click is weighed against what is still to be had.
end = json.loads(subprocess.run([cli, "launch", "--json", mission, *map(str, clicks)],
                                capture_output=True, check=True).stdout)
after = solve(end["cells"], "end")[1]["best"]
assert after > 0
lost = []
for i in reversed(range(len(clicks))):
    # The position before click i is the board the clicks before it leave.
    played = json.loads(subprocess.run([cli, "launch", "--json", mission, *map(str, clicks[:i])],
                                       capture_output=True, check=True).stdout) if i else {"cells": cells}
    path, s = solve(played["cells"], f"p{i}")
    one = json.loads(subprocess.run([cli, "launch", "--json", path, str(clicks[i])],
                                    capture_output=True, check=True).stdout)
    c = r["clicks"][i]
    assert c["points"] == one["chains"][0]["points"], (i, c, one)
    assert c["exact"] == s["exact"] and c["best_before"] == s["best"], (i, c, s)
    lost.insert(0, s["best"] - c["points"] - after)
    after = s["best"]
worst = max(range(len(lost)), key=lambda k: (lost[k], -k)) if max(lost) > 0 else None
assert r["worst"] == worst, (r["worst"], lost)
PY
out=$("$cli" review "$mission" 21 45 10 34 25 46 54 42 11 19 13 37 60 50)
grep -q '^worst: click ' <<<"$out" || fail "review names the worst click: $out"
# The text names cells as the board does to a screen reader, and scores as the window shows them.
first=$(python3 -c 'import json,sys; c=json.loads(sys.argv[1])["clicks"][0]; print(c["points"], c["best_before"])' "$review")
read -r pts best <<<"$first"
show() { (($1 == 0)) && echo 0 || echo "${1}00"; }
grep -q "^click 1: row 3, column 6 (cell 21) scores $(show "$pts"); the best from before it $(show "$best")" <<<"$out" ||
  fail "review's first click in the window's words: $out"
code=$("$cli" code "$mission") || fail "the mission has a code"
[[ $("$cli" review --json "$mission") == '{"clicks":[],"worst":null,"code":"'"$code"'"}' ]] || fail "a review of no clicks"
# A link reviews the same board as its file, through the same loader as show and solve.
[[ $("$cli" review --json --seconds 60 "tessaron:$code" "${clicks[@]}") == "$review" ]] ||
  fail "review of the link agrees with the file's"
"$cli" review "tessaron:${code:0:20}" 1 >/dev/null 2>"$tmp/err"; [[ $? == 1 ]] || fail "a cut link exits 1"
[[ $(wc -l <"$tmp/err") == 1 ]] || fail "a cut link says so on one line: $(cat "$tmp/err")"

"$cli" review "$mission" 64 >/dev/null 2>&1; [[ $? == 2 ]] || fail "a cell off the board is a usage error"
"$cli" review --seconds 0 "$mission" 1 >/dev/null 2>&1; [[ $? == 2 ]] || fail "--seconds 0 is a usage error"
"$cli" review "$tmp/none.tsm" 1 >/dev/null 2>&1; [[ $? == 1 ]] || fail "a missing puzzle exits 1"

# The history: the player's own by default, or the one named.
export XDG_DATA_HOME="$tmp/data"
[[ $("$cli" history) == "no games yet" ]] || fail "no history yet"
[[ $("$cli" history --json) == '{"games":[]}' ]] || fail "no history yet, JSON"
[[ ! -e "$tmp/data/Tessaron/history.sqlite" ]] || fail "listing makes no database"
"$cli" history --db "$tmp/none.sqlite" >/dev/null 2>&1; [[ $? == 1 ]] || fail "a named history that is missing exits 1"
printf 'not a database at all, not at all' >"$tmp/bad.sqlite"
"$cli" history --db "$tmp/bad.sqlite" >/dev/null 2>&1; [[ $? == 1 ]] || fail "a damaged history exits 1"

db="$tmp/h.sqlite"
board=$(python3 -c 'print(",".join(str(i % 18) for i in range(64)))')
sqlite3 "$db" "
CREATE TABLE games(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, played_at INTEGER NOT NULL,
  board TEXT NOT NULL, score INTEGER NOT NULL, hint INTEGER NOT NULL, undo INTEGER NOT NULL,
  solution INTEGER NOT NULL, mission_file TEXT, finished INTEGER NOT NULL);
CREATE TABLE clicks(game_id INTEGER NOT NULL, seq INTEGER NOT NULL, cell INTEGER NOT NULL,
  points INTEGER NOT NULL, PRIMARY KEY(game_id, seq)) WITHOUT ROWID;
INSERT INTO games VALUES(1, 'random', 0, '$board', 7, 0, 1, 0, NULL, 1);
INSERT INTO games VALUES(2, 'mission', 60, '$board', 3, 1, 0, 0, '1-入門-01.tsm', 0);
INSERT INTO clicks VALUES(1, 0, 5, 1), (1, 1, 6, 6), (2, 0, 7, 3);
PRAGMA user_version=1;"
# A second program brings it up to date and adds a game with its code and one with a foreign cell.
foreign=$(python3 -c 'print(",".join(str(20 if i == 9 else i % 18) for i in range(64)))')
sqlite3 "$db" "
ALTER TABLE games ADD COLUMN board_code TEXT;
ALTER TABLE games ADD COLUMN practice INTEGER NOT NULL DEFAULT 0;
CREATE INDEX games_by_time ON games(played_at);
INSERT INTO games VALUES(3, 'random', 120, '$board', 1, 0, 0, 0, NULL, 1, 'STOREDCODE', 0);
INSERT INTO games VALUES(4, 'random', 180, '$foreign', 1, 0, 0, 0, NULL, 1, NULL, 0);
INSERT INTO clicks VALUES(4, 0, 1, 1);
PRAGMA user_version=2;"
json=$("$cli" history --json --db "$db") || fail "history --db exits 0"
python3 - "$json" <<'PY' || fail "history --json: $json"
import json, sys
g = json.loads(sys.argv[1])["games"]
assert [x["id"] for x in g] == [1, 2, 3, 4]
assert g[0]["mode"] == "random" and g[0]["played_at"] == "1970-01-01T00:00:00Z" and g[0]["undo"] is True
assert g[0]["clicks"] == [{"cell": 5, "points": 1}, {"cell": 6, "points": 6}] and g[0]["score"] == 7
assert g[1]["mission_file"] == "1-入門-01.tsm" and g[1]["finished"] is False and g[1]["hint"] is True
assert g[0]["board"][:3] == [0, 1, 2] and g[0]["code"] == g[1]["code"] and len(g[0]["code"]) == 58
assert g[2]["code"] == "STOREDCODE" and g[3]["code"] is None
PY
text=$("$cli" history --db "$db")
[[ $(wc -l <<<"$text") == 5 ]] || fail "a header and one line a game: $text"
# Aligned columns under a header, every one filled, the score as the window shows it.
python3 - "$text" <<'PY' || fail "history columns: $text"
import sys
lines = sys.argv[1].split("\n")
head = lines[0].split()
assert head == ["ID", "PLAYED", "MODE", "SCORE", "CLICKS", "USED", "STATE", "CODE", "PUZZLE"], head
rows = [l.split() for l in lines[1:]]
assert all(len(r) == len(head) for r in rows), rows
# Left-aligned columns start under their titles, right-aligned ones end under them.
for name in ["PLAYED", "MODE", "USED", "STATE", "CODE", "PUZZLE"]:
    at = lines[0].index(name)
    for l, r in zip(lines[1:], rows):
        assert l[at - 1] == " " and l[at] != " ", (name, l)
for name in ["ID", "SCORE", "CLICKS"]:
    end = lines[0].index(name) + len(name)
    for l in lines[1:]:
        assert l[end - 1] != " " and l[end] == " ", (name, l)
assert rows[0][:6:2] == ["1", "random", "2"] and rows[0][3] == "700" and rows[0][5] == "undo", rows[0]
assert rows[0][6] == "finished" and len(rows[0][7]) == 58 and rows[0][8] == "-", rows[0]
assert rows[1][6] == "unfinished" and rows[1][8] == "1-入門-01.tsm" and rows[1][5] == "hint", rows[1]
assert rows[3][7] == "-", "no code for a foreign cell"
PY
[[ $(sqlite3 "$db" 'PRAGMA user_version') == 2 ]] || fail "listing changes nothing"
# The latest few, and those from a day or a moment on, still oldest first.
ids() { "$cli" history --json --db "$db" "$@" | python3 -c 'import json,sys; print(*[g["id"] for g in json.load(sys.stdin)["games"]])'; }
[[ $(ids --limit 2) == "3 4" ]] || fail "--limit 2: $(ids --limit 2)"
[[ $(ids --since 1970-01-01T00:02:00Z) == "3 4" ]] || fail "--since a moment: $(ids --since 1970-01-01T00:02:00Z)"
[[ $(ids --since 1970-01-01 --limit 1) == "4" ]] || fail "--since a day and --limit"
[[ $("$cli" history --db "$db" --since 1970-01-02) == "no games since 1970-01-02" ]] || fail "none since then"
[[ $("$cli" history --db "$db" --limit 3 | tail -n +2 | wc -l) == 3 ]] || fail "--limit in the text (under its header)"
for bad in "--limit -1" "--limit x" "--since yesterday" "--since 2026-02-30" "--since 2026-1-1"; do
  "$cli" history --db "$db" $bad >/dev/null 2>&1; [[ $? == 2 ]] || fail "$bad is a usage error"
done

# A pipe in the history's place is refused at once (the time limit only ends a listing that waits).
mkfifo "$tmp/pipe.sqlite"
timeout 60 "$cli" history --db "$tmp/pipe.sqlite" >/dev/null 2>"$tmp/err"
rc=$?
[[ $rc == 1 ]] || fail "a pipe for a history exits 1, not $rc"
grep -q 'not a regular file' "$tmp/err" || fail "a pipe says why: $(cat "$tmp/err")"

# A hand-edited row no game can have is left out and counted; the listing goes on.
sqlite3 "$db" "INSERT INTO clicks VALUES(3, 0, 4, 2000000000);
INSERT INTO games VALUES(5, 'random', 240, '$board', 2147483647, 0, 0, 0, NULL, 1, NULL, 0);"
text=$(timeout 60 "$cli" history --db "$db" 2>"$tmp/err") || fail "history with edited rows exits 0"
[[ $(wc -l <<<"$text") == 5 ]] || fail "the edited game is left out: $text"
[[ $(awk '$1 == 3 { print $5 }' <<<"$text") == 0 ]] || fail "the edited click is left out: $text"
grep -q '2 rows of the history left out' "$tmp/err" || fail "the rows left out are counted: $(cat "$tmp/err")"

# Reading needs no write access: a read-only folder (run as nobody when root) still lists.
mkdir "$tmp/ro" && cp "$db" "$tmp/ro/h.sqlite" && sqlite3 "$tmp/ro/h.sqlite" "PRAGMA journal_mode=WAL" >/dev/null && chmod 0555 "$tmp/ro" && chmod 0755 "$tmp"
as=()
if (($(id -u) == 0)); then as=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
ro=$("${as[@]}" "$cli" history --db "$tmp/ro/h.sqlite" 2>&1) || fail "a read-only folder's history lists: $ro"
[[ $(awk '$1 == 1 { print $3 }' <<<"$ro") == random ]] || fail "a read-only folder's games: $ro"
chmod 0755 "$tmp/ro"

# A new puzzle's game shows its mode and grade; "grade" and "target" are null for every other game.
new="$tmp/new.sqlite"
sqlite3 "$new" "
CREATE TABLE games(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, played_at INTEGER NOT NULL,
  board TEXT NOT NULL, score INTEGER NOT NULL, hint INTEGER NOT NULL, undo INTEGER NOT NULL,
  solution INTEGER NOT NULL, mission_file TEXT, finished INTEGER NOT NULL, board_code TEXT,
  practice INTEGER NOT NULL DEFAULT 0, daily_date TEXT, most_points INTEGER NOT NULL DEFAULT 0,
  grade INTEGER, target INTEGER);
CREATE TABLE clicks(game_id INTEGER NOT NULL, seq INTEGER NOT NULL, cell INTEGER NOT NULL,
  points INTEGER NOT NULL, PRIMARY KEY(game_id, seq)) WITHOUT ROWID;
INSERT INTO games VALUES(1, 'new', 0, '$board', 7, 0, 0, 0, NULL, 1, NULL, 0, NULL, 6, 3, 9);
INSERT INTO games VALUES(2, 'random', 60, '$board', 7, 0, 0, 0, NULL, 1, NULL, 0, NULL, 6, NULL, NULL);
PRAGMA user_version=5;"
json=$("$cli" history --json --db "$new") || fail "history of a new puzzle exits 0"
python3 - "$json" <<'PY' || fail "a new puzzle in --json: $json"
import json, sys
g = json.loads(sys.argv[1])["games"]
assert g[0]["mode"] == "new" and g[0]["grade"] == "中級" and g[0]["target"] == 9, g[0]
assert g[1]["grade"] is None and g[1]["target"] is None, g[1]
PY
[[ $(awk '$1 == 1 { print $3, $9 }' <<<"$("$cli" history --db "$new")") == "new 中級" ]] ||
  fail "a new puzzle's row: $("$cli" history --db "$new")"

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "history and review: all passed"
