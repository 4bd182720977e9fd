#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The solver on the twenty boards that `tessaron-cli new --seed 1..20` deals, each given the same
# time: per seed the best found and the bound, against the figures of the earlier solver (greedy,
# 1 s, 10 s, 60 s); then the mean best, the mean bound/best ratio and the seeds that fall below the
# earlier 60 s score. Boards are solved a few at a time, each on THREADS threads (0, the default:
# one per processor): scores fall when the machine is busy.
#
#   [THREADS=N] bench/solver_seeds.sh [SECONDS (10)] [AT ONCE (3)] [BUILD DIR (build)]
set -euo pipefail
seconds=${1:-10}
jobs=${2:-3}
build=${3:-build}
threads=${THREADS:-0}
cli="$build/tools/tessaron-cli"
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seed: greedy, 1 s, 10 s and 60 s of the earlier solver.
before="1 112 219 239 239
2 225 313 317 337
3 166 245 245 245
4 184 234 323 323
5 126 177 185 202
6 206 239 240 240
7 200 400 400 400
8 228 287 301 306
9 155 443 461 461
10 75 141 147 147
11 125 223 224 224
12 126 291 293 293
13 271 503 503 503
14 205 263 268 270
15 151 247 247 247
16 186 284 285 287
17 162 320 330 343
18 114 266 273 277
19 125 177 209 233
20 300 469 473 473"

for s in $(seq 1 20); do "$cli" new --seed "$s" "$work/$s.tsm"; done
seq 1 20 | xargs -P "$jobs" -I{} sh -c "'$cli' solve --json --seconds '$seconds' --threads '$threads' '$work/{}.tsm' > '$work/{}.json'"

echo "$before" | while read -r s greedy one ten sixty; do
    json=$(cat "$work/$s.json")
    best=$(echo "$json" | sed -E 's/.*"best":([0-9]+).*/\1/')
    bound=$(echo "$json" | sed -E 's/.*"bound":([0-9]+).*/\1/')
    echo "$s $greedy $one $ten $sixty $best $bound"
done | awk -v secs="$seconds" -v threads="$threads" -v jobs="$jobs" '
    BEGIN {
        printf "%s s a board, %s at once, threads %s (0: one per processor)\n", secs, jobs, threads
        printf "seed  greedy  1 s  10 s  60 s (before) | best at %s s  bound  bound/best\n", secs
    }
    {
        printf "%4d  %6d %4d  %4d  %4d          | %12d  %5d  %10.2f%s\n", $1, $2, $3, $4, $5, $6, $7, $7 / $6,
               $6 < $5 ? "  below the 60 s score" : ""
        best += $6; ten += $4; ratio += $7 / $6; below += $6 < $5
    }
    END {
        printf "mean best %.2f (before: %.2f at 10 s), mean bound/best %.2f, seeds below the 60 s score: %d\n",
               best / NR, ten / NR, ratio / NR, below
    }'
