#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file carries the licence line. A file that lacks it is named; `tools/add-spdx`
# adds the line to all of them at once.
set -uo pipefail
: "${SOURCE_DIR:?SOURCE_DIR must name the source tree}"
command -v python3 >/dev/null || { echo "SKIP: python3 not installed"; exit 77; }
git -C "$SOURCE_DIR" rev-parse --git-dir >/dev/null 2>&1 || { echo "SKIP: not a git checkout"; exit 77; }
if ! out=$(python3 "$SOURCE_DIR/tools/add-spdx" --check); then
  echo "$out"
  echo "FAIL: run tools/add-spdx to add the missing licence lines"
  exit 1
fi
echo "every source file carries its licence line"
