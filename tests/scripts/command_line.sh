#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's command line: --help and --version need no display, an unknown option is a usage
# error of one line, and after "--" a name that starts with "-" opens as a puzzle.
set -u
game="$BUILD_DIR/src/app/tessaron"
tmp=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# No display at all, and a platform that would need one: only a program that never starts the
# window system answers.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@"; }
out=$(nodisplay timeout 10 "$game" --help 2>"$tmp/err"); rc=$?
[[ $rc -eq 0 && $out == "Usage: tessaron "* && ! -s $tmp/err ]] || fail "--help: $rc, $out $(cat "$tmp/err")"
# The help tells of the boards that come as codes: links and the code alone.
grep -q 'tessaron:CODE link' <<<"$out" && grep -q 'CODE alone' <<<"$out" || fail "--help tells of tessaron: links: $out"
for v in --version; do
  out=$(nodisplay timeout 10 "$game" $v 2>"$tmp/err"); rc=$?
  [[ $rc -eq 0 && $out =~ ^tessaron\ [0-9]+(\.[0-9]+)+$ && ! -s $tmp/err ]] || fail "$v: $rc, $out $(cat "$tmp/err")"
done
out=$(nodisplay timeout 10 "$game" -h 2>&1); [[ $out == "Usage: tessaron "* ]] || fail "-h: $out"

# Unknown options: exit 2, nothing on stdout, one line on stderr, no window system touched.
for args in "--bogus" "-x" "-platform offscreen" "--help=x" "--bogus --help"; do
  # shellcheck disable=SC2086
  out=$(nodisplay timeout 10 "$game" $args 2>"$tmp/err"); rc=$?
  [[ $rc -eq 2 ]] || fail "'$args' exit $rc, expected 2"
  [[ -z $out ]] || fail "'$args' printed on stdout: $out"
  [[ $(wc -l <"$tmp/err") -eq 1 && $(cat "$tmp/err") == "tessaron: "* ]] || fail "'$args' stderr: $(cat "$tmp/err")"
done

# A first start with "--" and a file named "-first.tsm" in the current folder opens it.
mkdir -p "$tmp/run" "$tmp/config" "$tmp/data" "$tmp/here"
chmod 700 "$tmp/run"
python3 - "$tmp/here/-first.tsm" <<'PY'
import struct, sys
cells = [16] * 64
cells[9], cells[11] = 5, 2
open(sys.argv[1], 'wb').write(struct.pack('<64h', *cells) + struct.pack('<i', 0) + b' ' * 32)
PY
(
  cd "$tmp/here" &&
  exec env XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
    QT_QPA_PLATFORM=offscreen TESSARON_CAPTION_LOG="$tmp/captions" "$game" -- -first.tsm
) >"$tmp/game.log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
  grep -qxF -- "Tessaron - -first.tsm" "$tmp/captions" 2>/dev/null && break
  sleep 0.1
done
grep -qxF -- "Tessaron - -first.tsm" "$tmp/captions" 2>/dev/null ||
  fail "the file after -- did not open: $(cat "$tmp/captions" "$tmp/game.log" 2>/dev/null)"

[[ $failures -eq 0 ]] && echo "all game command-line checks passed"
exit $((failures > 0))
