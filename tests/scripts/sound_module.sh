#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program keeps the audio library out while sound is off, and loads its sound
# module at a start with sound on: beside it in the build tree, and from the private library
# folder of an install (the programs in games/, the module in lib/<triplet>/tessaron).
set -u
game="$BUILD_DIR/src/app/tessaron"
tmp=$(mktemp -d)
pid=
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# start NAME: the program on a store of its own, until its window has been painted.
start() {
  mkdir -p "$tmp/$1/run" "$tmp/$1/config/Tessaron" "$tmp/$1/data"
  chmod 700 "$tmp/$1/run"
  XDG_RUNTIME_DIR="$tmp/$1/run" XDG_CONFIG_HOME="$tmp/$1/config" XDG_DATA_HOME="$tmp/$1/data" \
    QT_QPA_PLATFORM=offscreen TESSARON_STARTUP_MARK=1 "$game" >/dev/null 2>"$tmp/$1.log" &
  pid=$!
  for _ in $(seq 300); do
    grep -q '^tessaron: painted' "$tmp/$1.log" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "$1: the window was never painted: $(cat "$tmp/$1.log")"
}
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=; }
mapped() { grep -q "$1" "/proc/$pid/maps"; }

start off
mapped libopenal && fail "sound off, yet the audio library is loaded"
mapped libtessaron_sound && fail "sound off, yet the sound module is loaded"
# The single-copy socket is the system's own: nothing needs Qt's network module.
mapped libQt6Network && fail "sound off, yet the network module is loaded"
stop

mkdir -p "$tmp/on/config/Tessaron"
printf '[Settings]\nSound=-1\n' >"$tmp/on/config/Tessaron/Tessaron.ini"
start on
mapped libtessaron_sound || fail "a start with sound on did not load the sound module"
mapped libopenal || fail "a start with sound on has no audio library"
# Sound is a handful of small libraries: none of Qt's multimedia stack.
mapped libQt6Multimedia && fail "a start with sound on loaded Qt Multimedia"
mapped libQt6Network && fail "a start with sound on loaded Qt's network module"
stop

if cmake --install "$BUILD_DIR" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
  game="$tmp/prefix/games/tessaron"
  mkdir -p "$tmp/installed/config/Tessaron"
  cp "$tmp/on/config/Tessaron/Tessaron.ini" "$tmp/installed/config/Tessaron/"
  start installed
  mapped "$tmp/prefix/lib/.*tessaron/libtessaron_sound.so" ||
    fail "the installed program did not load the installed module: $(grep tessaron_sound "/proc/$pid/maps")"
  stop
else
  fail "cmake --install failed: $(cat "$tmp/install.log")"
fi

((failures == 0)) && echo "sound module: all passed"
exit $((failures > 0))
