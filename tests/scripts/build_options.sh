#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# With -DBUILD_TESTING=OFF the project configures without GoogleTest, Google Benchmark or
# Qt Test (their lookups are switched off, so asking for them would fail), and the build it
# sets up holds the game and its tools but no test or benchmark.
set -uo pipefail
: "${SOURCE_DIR:?SOURCE_DIR must name the source tree}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! out=$(cmake -S "$SOURCE_DIR" -B "$tmp" -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON 2>&1); then
  echo "$out" >&2
  fail "the project does not configure with BUILD_TESTING=OFF"
  exit 1
fi
targets=$(cmake --build "$tmp" --target help 2>/dev/null)
for t in tessaron tessaron-cli; do
  grep -qE "^\.\.\. $t( |$)" <<<"$targets" || fail "no target $t"
done
grep -qE '^\.\.\. (test_|bench_)' <<<"$targets" && fail "tests or benchmarks are built: $(grep -E '^\.\.\. (test_|bench_)' <<<"$targets")"
grep -E '^(GTest|benchmark|Qt6Test)_DIR:PATH=/' "$tmp/CMakeCache.txt" && fail "a test library was looked up"
[[ -f $tmp/CTestTestfile.cmake ]] && fail "tests are registered"

if ((failures > 0)); then exit 1; fi
echo "BUILD_TESTING=OFF configures the game and its tools alone"
