#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The solver on the forty boards that `tessaron-cli new --seed 1..40` deals, each budget against the
# best game known for the board (bench/best_known.tsv, every game replayed by the engine): per
# seed the best found at 1, 3 and 10 s and its fraction of the best known, the 3 s figure as the
# mean of RUNS runs (5) with their range, and the bound over the best; then each budget's mean
# fraction and worst board against the targets (1 s: mean 0.95, no board below 0.85; 3 s: mean
# 0.98, no board below 0.92; 10 s: mean 0.995), the game of a player who follows the 1 s hint on
# every move (as the game gives it, from the best game known, and from each search afresh), and the
# 3 s mean on 1, 2, 4 and every processor. Boards are solved one at a time (or a few, as asked),
# each on THREADS threads (0, the default: one per processor): scores fall when the machine is
# busy, so the load is printed too. BEFORE names an older solver's tessaron-cli to measure beside
# this one on the same boards, budgets and threads.
#
#   [THREADS=N] [SEEDS="1 2 …"] [BUDGETS="1 3 10"] [RUNS=5] [LONG_SEEDS="…"]
#   [BEFORE=OLD-CLI [BEFORE_HINT=OLD-bench_hint_game]] [HINT=0] [SCALING=0] [UPDATE=1]
#   [TABLE=bench/best_known.tsv] bench/solver_seeds.sh [AT ONCE (1)] [BUILD DIR (build)]
#
# LONG_SEEDS limits budgets of 60 s and more to some seeds (all by default); RUNS=1 leaves out the
# range; HINT=0 and SCALING=0 leave out the hint game and the thread scaling. UPDATE=1 keeps, in the
# table, every game of the run that beats the board's row (bench/best_known.py merge); without it a
# board where the run beats the table is measured against the run's own best, marked with a *.
set -euo pipefail
jobs=${1:-1}
build=${2:-build}
threads=${THREADS:-0}
seeds=${SEEDS:-$(seq 1 40)}
seeds=${seeds//$'\n'/ }
long=${LONG_SEEDS:-$seeds}
budgets=${BUDGETS:-1 3 10}
runs=${RUNS:-5}
here=$(cd "$(dirname "$0")" && pwd)
table=${TABLE:-$here/best_known.tsv}
cli="$build/tools/tessaron-cli"
hint="$build/bench/bench_hint_game"
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors, THREADS=$threads, $jobs boards at once"
for s in $seeds; do "$cli" new --seed "$s" "$work/$s.tsm" >/dev/null; done

# solve CLI TAG SECONDS THREADS RUN SEEDS...: $work/TAG-SECONDS-THREADS-SEED-RUN.json
solve() {
    local c=$1 tag=$2 secs=$3 th=$4 run=$5
    shift 5
    printf '%s\n' "$@" | xargs -P "$jobs" -I{} sh -c \
        "'$c' solve --json --seconds '$secs' --threads '$th' '$work/{}.tsm' > '$work/$tag-$secs-$th-{}-$run.json'"
}
# One line a solve: tag seconds threads seed run best bound.
results() {
    for f in "$work"/*.json; do
        [ -s "$f" ] || continue
        n=${f##*/}
        echo "${n%.json}" | tr '-' ' ' | tr '\n' ' '
        sed -E 's/.*"best":([0-9]+).*"bound":([0-9]+).*/\1 \2/' "$f"
    done
}

tags=new
[ -n "${BEFORE:-}" ] && tags="new before"
for b in $budgets; do
    list=$seeds
    [ "$b" -ge 60 ] 2>/dev/null && list=$long
    n=1
    [ "$b" = 3 ] && n=$runs
    # Run by run, each solver in turn, so that a change of load falls on both alike.
    for r in $(seq 1 "$n"); do
        # shellcheck disable=SC2086
        solve "$cli" new "$b" "$threads" "$r" $list
        # shellcheck disable=SC2086
        [ -n "${BEFORE:-}" ] && solve "$BEFORE" before "$b" "$threads" "$r" $list
    done
done

if [ "${SCALING:-1}" != 0 ]; then
    for th in 1 2 4 0; do
        # The run on THREADS threads is already there at 3 s.
        case " $budgets " in *" 3 "*) [ "$th" = "$threads" ] && continue ;; esac
        # shellcheck disable=SC2086
        solve "$cli" new 3 "$th" 1 $seeds
    done
fi

if [ "${UPDATE:-0}" != 0 ]; then
    for s in $seeds; do
        set --
        for f in "$work"/*.json; do
            IFS=- read -r _ _ _ seed _ <<<"${f##*/}"
            [ "$seed" = "$s" ] && set -- "$@" "$f"
        done
        [ $# -gt 0 ] || continue
        BUILD_DIR=$build python3 "$here/best_known.py" --table "$table" merge "$s" "$@" | grep -v ', kept ' || true
    done
fi
python3 "$here/best_known.py" --table "$table" scores >"$work/known"
results >"$work/results"

awk -v budgets="$budgets" -v threads="$threads" -v tags="$tags" -v seeds="$seeds" '
    FNR == NR { known[$1] = $2; next }
    {
        # tag seconds threads seed run best bound
        if ($3 == threads) { score[$1, $2, $4, $5] = $6; runs[$1, $2, $4]++; bound[$1, $2, $4] = $7 }
        if ($1 == "new" && $2 == 3 && $5 == 1) { scale[$3, $4] = $6; scaled[$3] = 1 }
        if ($6 > seen[$4]) seen[$4] = $6
    }
    END {
        nb = split(budgets, B, " "); nt = split(tags, T, " "); ns = split(seeds, S, " ")
        floor[1] = 0.85; floor[3] = 0.92; goal[1] = 0.95; goal[3] = 0.98; goal[10] = 0.995
        for (j = 1; j <= ns; j++) {
            s = S[j]; ref[s] = known[s] + 0; mark[s] = " "
            if (seen[s] > ref[s]) { ref[s] = seen[s]; mark[s] = "*" }
        }
        for (t = 1; t <= nt; t++) {
            tag = T[t]
            printf "%s solver, %s threads (0: all), fractions of the best known (* the run beat the table)\n", tag, threads
            printf "seed  best |"; for (i = 1; i <= nb; i++) printf " %8s s", B[i]; printf " | 3 s range | bound/best\n"
            for (j = 1; j <= ns; j++) {
                s = S[j]; if (!ref[s]) continue
                printf "%4d %4d%s|", s, ref[s], mark[s]
                note = ""; range = "-"; last = ""
                for (i = 1; i <= nb; i++) {
                    b = B[i]; k = runs[tag, b, s]
                    if (!k) { printf " %10s", "-"; continue }
                    sum = 0; lo = 1e9; hi = 0
                    for (r = 1; r <= k; r++) {
                        v = score[tag, b, s, r]; sum += v
                        if (v < lo) lo = v; if (v > hi) hi = v
                    }
                    f = sum / k / ref[s]
                    printf " %4.0f %.3f", sum / k, f
                    frac[tag, b] += f; cnt[tag, b]++
                    if (!((tag, b) in worst) || f < worst[tag, b]) { worst[tag, b] = f; wseed[tag, b] = s }
                    if (b in floor && f < floor[b]) { note = note sprintf(" %s s<%.2f", b, floor[b]); under[tag, b] = under[tag, b] sprintf(" %d (%.3f)", s, f) }
                    if (k > 1) { range = sprintf("%d-%d", lo, hi); spread[tag] += hi - lo; sn[tag]++ }
                    last = bound[tag, b, s] / (sum / k)
                }
                printf " | %9s | %s%s\n", range, last == "" ? "-" : sprintf("%.2f", last), note
            }
            printf "mean      |"
            for (i = 1; i <= nb; i++) { b = B[i]; if (cnt[tag, b]) printf "      %.3f", frac[tag, b] / cnt[tag, b]; else printf " %10s", "-" }
            printf " | %9s |\n", sn[tag] ? sprintf("%.1f", spread[tag] / sn[tag]) : "-"
            for (i = 1; i <= nb; i++) {
                b = B[i]; if (!cnt[tag, b]) continue
                m = frac[tag, b] / cnt[tag, b]
                line = sprintf("%s s: mean %.3f, worst %.3f (seed %d)", b, m, worst[tag, b], wseed[tag, b])
                if (b in goal) line = line sprintf("; target mean %.3f %s", goal[b], m >= goal[b] ? "met" : "MISSED")
                if (b in floor) line = line sprintf(", none below %.2f %s", floor[b], under[tag, b] == "" ? "met" : "MISSED:" under[tag, b])
                print line
            }
            print ""
        }
        line = ""
        for (th = 0; th <= 64; th++) {
            if (!(th in scaled)) continue
            sum = 0; n = 0; fs = 0
            for (j = 1; j <= ns; j++) { s = S[j]; if ((th, s) in scale && ref[s]) { sum += scale[th, s]; fs += scale[th, s] / ref[s]; n++ } }
            if (n) entry[th] = sprintf(" %s: %.1f (%.3f)", th ? th : "all", sum / n, fs / n)
        }
        for (th = 1; th <= 64; th++) if (th in entry) line = line entry[th]
        if (0 in entry) line = line entry[0]
        if (line != "") print "3 s mean by threads (fraction of the best known):" line
    }' "$work/known" "$work/results"

# shellcheck disable=SC2086
if [ "${HINT:-1}" != 0 ] && [ -x "$hint" ]; then
    hintMean() {
        printf '%s\n' $seeds | xargs -P "$jobs" -I{} "$@" 1 "$threads" {} | grep -v mean |
            awk 'FNR == NR { k[$1] = $2; next } { s += $2; n++; if (k[$1]) { f += $2 / k[$1]; m++ } }
                 END { printf "%.1f (%.3f of the best known)", n ? s / n : 0, m ? f / m : 0 }' "$work/known" -
    }
    # As the game gives it, each search building on the best game known from the position; and
    # each search afresh, as the older solver could only give it.
    echo "the 1 s hint followed on every move: mean $(hintMean "$hint") (new, as the game gives it)," \
        "$(hintMean "$hint" --forget) (new, each search afresh)$( [ -n "${BEFORE_HINT:-}" ] && echo ", $(hintMean "$BEFORE_HINT") (before)")"
fi
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
