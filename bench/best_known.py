#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The best game known for each board that `tessaron-cli new --seed N` deals.

bench/best_known.tsv holds one row a seed: seed, score, the board's code and the clicks (cells
0-63, row by row from the top left) of the best game any search has found on it, at any budget.
Every score is the engine's own: a game enters the table only as `tessaron-cli launch` replays it,
whatever the search that found it reported, and a row is only ever replaced by a better game.

    bench/best_known.py [--cli CLI] [--table TSV] verify
    bench/best_known.py [--cli CLI] [--table TSV] merge SEED SOLVE.json...
    bench/best_known.py [--cli CLI] [--table TSV] add SEED CELL...
    bench/best_known.py [--table TSV] scores

verify replays every row and exits 1 when one no longer gives its score, its board or a whole
game; merge takes the games of `solve --json` runs on the board of SEED and add a game given by
hand, each kept only when it beats the row; scores prints "seed score" a line.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
HEAD = "# seed\tscore\tcode\tmoves (replayed by tessaron-cli launch; see bench/best_known.py)"


class Refused(Exception):
    pass


def read_table(path):
    """{seed: (score, code, [cells])}; a row that cannot be read is refused, not skipped, so
    that a damaged table never silently loses its games on the next write."""
    rows = {}
    if not os.path.exists(path):
        return rows
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split("\t")
            try:
                if len(parts) != 4:
                    raise ValueError("four tab-separated fields expected")
                seed, score = int(parts[0]), int(parts[1])
                moves = [int(c) for c in parts[3].split()]
                if seed < 0 or score < 0 or not moves or any(c < 0 or c > 63 for c in moves):
                    raise ValueError("a seed, a score and clicks 0-63 expected")
                if seed in rows:
                    raise ValueError(f"seed {seed} twice")
            except ValueError as e:
                raise Refused(f"{path}:{n}: {e}")
            rows[seed] = (score, parts[2], moves)
    return rows


def write_table(path, rows):
    # Written beside and renamed, so that a run stopped halfway leaves the old table whole.
    tmp = path + ".new"
    with open(tmp, "w", encoding="utf-8") as f:
        print(HEAD, file=f)
        for seed in sorted(rows):
            score, code, moves = rows[seed]
            print(f"{seed}\t{score}\t{code}\t{' '.join(map(str, moves))}", file=f)
    os.replace(tmp, path)


class Engine:
    def __init__(self, cli):
        self.cli = cli
        self.dir = tempfile.mkdtemp(prefix="best_known.")
        self.boards = {}

    def board(self, seed):
        if seed not in self.boards:
            path = os.path.join(self.dir, f"{seed}.tsm")
            subprocess.run([self.cli, "new", "--seed", str(seed), path], check=True,
                           stdout=subprocess.DEVNULL)
            self.boards[seed] = path
        return self.boards[seed]

    def replay(self, seed, moves):
        """(score, code) of the clicks on the board of seed; refused unless the clicks make one
        whole game: the last click ends it and none before it does."""
        if not moves or any(c < 0 or c > 63 for c in moves):
            raise Refused(f"seed {seed}: clicks 0-63 expected")
        out = subprocess.run([self.cli, "launch", "--json", self.board(seed), *map(str, moves)],
                             check=True, capture_output=True, text=True).stdout
        game = json.loads(out)
        over = [c["over"] for c in game["chains"]]
        if len(over) != len(moves) or not over[-1] or any(over[:-1]):
            raise Refused(f"seed {seed}: the clicks are not one whole game")
        return game["score"], game["code"]

    def close(self):
        for path in self.boards.values():
            os.remove(path)
        os.rmdir(self.dir)


def verify(engine, rows):
    bad = 0
    for seed in sorted(rows):
        score, code, moves = rows[seed]
        try:
            got, got_code = engine.replay(seed, moves)
        except Refused as e:
            print(f"FAIL {e}")
            bad += 1
            continue
        if got_code != code:
            print(f"FAIL seed {seed}: new --seed {seed} deals {got_code}, the table's board is {code}")
            bad += 1
        elif got != score:
            print(f"FAIL seed {seed}: the game replays to {got}, the table says {score}")
            bad += 1
    print(f"{len(rows) - bad} of {len(rows)} games replay to their scores")
    return bad == 0


def offer(engine, rows, seed, moves, source):
    """Keeps the game when it beats the row of seed; says what it did either way."""
    score, code = engine.replay(seed, moves)
    old = rows.get(seed)
    if old and old[1] != code:
        raise Refused(f"seed {seed}: the table's board {old[1]} is not the one new --seed deals")
    if old and old[0] >= score:
        print(f"seed {seed}: {score} from {source}, kept {old[0]}")
        return False
    print(f"seed {seed}: {score} from {source}, was {old[0] if old else '-'}")
    rows[seed] = (score, code, moves)
    return True


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--cli", default=os.path.join(os.environ.get("BUILD_DIR", "build"), "tools",
                                                  "tessaron-cli"))
    p.add_argument("--table", default=os.path.join(HERE, "best_known.tsv"))
    p.add_argument("command", choices=["verify", "merge", "add", "scores"])
    p.add_argument("args", nargs="*")
    a = p.parse_args()
    try:
        rows = read_table(a.table)
        if a.command == "scores":
            for seed in sorted(rows):
                print(seed, rows[seed][0])
            return 0
        if not os.access(a.cli, os.X_OK):
            print(f"no {a.cli}: build first", file=sys.stderr)
            return 2
        engine = Engine(a.cli)
        try:
            if a.command == "verify":
                return 0 if verify(engine, rows) else 1
            if len(a.args) < 2 or not a.args[0].isdigit():
                print(f"usage: {a.command} SEED {'SOLVE.json' if a.command == 'merge' else 'CELL'}...",
                      file=sys.stderr)
                return 2
            seed = int(a.args[0])
            changed = False
            if a.command == "add":
                try:
                    moves = [int(c) for c in a.args[1:]]
                except ValueError:
                    raise Refused("clicks 0-63 expected")
                changed = offer(engine, rows, seed, moves, "the clicks given")
            else:
                for name in a.args[1:]:
                    try:
                        with open(name, encoding="utf-8") as f:
                            moves = json.load(f)["moves"]
                        if not isinstance(moves, list) or not all(isinstance(c, int) for c in moves):
                            raise ValueError("no list of clicks")
                    except (OSError, ValueError, KeyError, TypeError) as e:
                        print(f"{name}: not a solve --json answer ({e})", file=sys.stderr)
                        continue
                    if not moves:
                        continue
                    try:
                        changed |= offer(engine, rows, seed, moves, name)
                    except Refused as e:
                        print(f"{name}: {e}", file=sys.stderr)
            if changed:
                write_table(a.table, rows)
            return 0
        finally:
            engine.close()
    except Refused as e:
        print(e, file=sys.stderr)
        return 1
    except (subprocess.CalledProcessError, json.JSONDecodeError, KeyError) as e:
        print(f"tessaron-cli failed: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
