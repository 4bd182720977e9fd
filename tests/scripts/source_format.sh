#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The sources keep the layout of .clang-format, so a change shows only what it changes. The
# layout is clang-format 14's (Debian 12); another version lays some lines out otherwise, so
# only that one is asked. `scripts/setup test` installs it.
set -uo pipefail
: "${SOURCE_DIR:?SOURCE_DIR must name the source tree}"
format=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z $format ]] || ! "$format" --version | grep -q 'version 14\.'; then
  echo "FAIL: clang-format 14 is not installed; scripts/setup test installs it"
  exit 1
fi
git -C "$SOURCE_DIR" rev-parse --git-dir >/dev/null 2>&1 || { echo "SKIP: not a git checkout"; exit 77; }
mapfile -t files < <(git -C "$SOURCE_DIR" ls-files -- '*.cpp' '*.h')
cd "$SOURCE_DIR" || exit 1
if ! out=$("$format" --dry-run --Werror "${files[@]}" 2>&1); then
  grep -o '^[^: ]*\.\(cpp\|h\):' <<<"$out" | sort -u | sed 's/:$//; s/^/not in the house layout: /'
  echo "FAIL: run clang-format -i on the files above"
  exit 1
fi
echo "all ${#files[@]} source files keep the house layout"
