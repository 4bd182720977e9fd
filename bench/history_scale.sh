#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# "成績" and `tessaron-cli history` on histories of 100,000 and 1,000,000 games: the window's
# open, repaint and memory (bench_history_scale), and the list's time and most memory, text and
# JSON. The histories are built once in FOLDER (default /tmp/tessaron-history-bench) and kept.
#
#   [BUILD=build] bench/history_scale.sh [FOLDER]
set -eu
build=${BUILD:-build}
folder=${1:-/tmp/tessaron-history-bench}
cli="$build/tools/tessaron-cli"
for n in 100000 1000000; do
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_history_scale" "$n" "$folder/$n" 2>/dev/null
  db="$folder/$n/Tessaron/history.sqlite"
  for how in "" --json "--limit 100"; do
    /usr/bin/time -f "$n games: tessaron-cli history $how: %e s, %M KB at most" "$cli" history $how --db "$db" >/dev/null
  done
done
