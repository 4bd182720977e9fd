#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program asked to end from outside (SIGTERM, SIGINT, SIGHUP, as at a logout or a
# kill): it ends cleanly through the window's close, the settings are written, the socket is
# gone, and the next start runs by itself.
set -u
game="$BUILD_DIR/src/app/tessaron"
tmp=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

mkdir -p "$tmp/run" "$tmp/data"
chmod 700 "$tmp/run"
export XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/data"
export QT_QPA_PLATFORM=offscreen TESSARON_CAPTION_LOG="$tmp/captions"

wait_for() {
  local until=$((SECONDS + $1)); shift
  while ((SECONDS < until)); do "$@" && return 0; sleep 0.05; done
  "$@"
}
caption_seen() { grep -qxF -- "Tessaron - (無題)" "$tmp/captions" 2>/dev/null; }
gone() { ! kill -0 "$1" 2>/dev/null; }

for sig in TERM INT HUP; do
  export XDG_CONFIG_HOME="$tmp/config-$sig"
  ini="$XDG_CONFIG_HOME/Tessaron/Tessaron.ini"
  mkdir -p "$(dirname "$ini")"
  printf '[Settings]\nInterval=201\n' >"$ini"
  : >"$tmp/captions"
  "$game" >"$tmp/$sig.log" 2>&1 &
  pid=$!; pids+=("$pid")
  wait_for 30 caption_seen || { fail "$sig: the program did not start"; continue; }
  kill -s "$sig" "$pid"
  wait_for 20 gone "$pid" || { fail "$sig: still running"; continue; }
  wait "$pid"; rc=$?
  [[ $rc -eq 0 ]] || fail "$sig: ended with $rc: $(cat "$tmp/$sig.log")"
  grep -q '^BestScore0=' "$ini" || fail "$sig: the settings were not saved: $(cat "$ini")"
  grep -q '^Interval=201$' "$ini" || fail "$sig: the loaded interval was not kept"
  [[ -e "$tmp/run/tessaron.socket" ]] && fail "$sig: the socket was left behind"

  # A start right after runs on its own instead of handing its command line to the old copy.
  : >"$tmp/captions"
  "$game" >/dev/null 2>&1 &
  next=$!; pids+=("$next")
  wait_for 30 caption_seen || fail "$sig: the next start did not come up"
  kill -0 "$next" 2>/dev/null || fail "$sig: the next start ended (handed over?)"
  kill "$next"; wait_for 20 gone "$next"; wait "$next" 2>/dev/null
done

exit $((failures > 0))
