#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop-file check itself: with a validator missing it must end as a skip (77), and with
# an icon missing it must fail; neither may ever pass.
set -u
: "${BUILD_DIR:?}" "${SOURCE_DIR:?}"
check="$SOURCE_DIR/tests/scripts/validate-desktop-files.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# Every tool the check uses, but none of the validators.
mkdir "$tmp/bin"
for t in bash env sed grep tr head sort cat mktemp rm mkdir cp cmake dirname awk; do
  ln -s "$(command -v "$t")" "$tmp/bin/$t"
done
PATH="$tmp/bin" bash "$check" >"$tmp/out" 2>&1
rc=$?
[[ $rc -eq 77 ]] || { echo "FAIL without validators the check ended with $rc, not 77:"; cat "$tmp/out"; failures=$((failures + 1)); }

# Every tool there is but identify: the icons' sizes go unchecked, which is a skip too, said so.
mkdir "$tmp/noidentify"
IFS=: read -ra dirs <<<"$PATH"
for d in "${dirs[@]}"; do
  for t in "$d"/*; do
    name=${t##*/}
    [[ -x $t && ! -d $t && $name != identify* && ! -e "$tmp/noidentify/$name" ]] && ln -s "$t" "$tmp/noidentify/$name"
  done
done
PATH="$tmp/noidentify" bash "$check" >"$tmp/out" 2>&1
rc=$?
if [[ $rc -ne 77 ]] || ! grep -q 'SKIP: identify' "$tmp/out"; then
  echo "FAIL without identify the check ended with $rc and did not say it skipped the sizes:"; cat "$tmp/out"
  failures=$((failures + 1))
fi

# The source tree without its MIME icon.
mkdir "$tmp/src"
cp -r "$SOURCE_DIR/data" "$tmp/src/"
rm "$tmp/src/data/icons/application-x-tessaron-mission.svg"
SOURCE_DIR="$tmp/src" bash "$check" >"$tmp/out" 2>&1
rc=$?
[[ $rc -eq 1 ]] || { echo "FAIL without an icon the check ended with $rc, not 1:"; cat "$tmp/out"; failures=$((failures + 1)); }

((failures == 0)) && echo "the desktop-file check skips and fails as it should"
exit $((failures > 0))
