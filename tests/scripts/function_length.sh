#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# No function of src/ is longer than 120 lines, from the first line of its head to its closing
# brace. The sources keep clang-format's layout, so a function's body is indented below its
# head: a function at namespace scope (column 0) or in a class (column 4) closes with a brace
# alone at its head's indent, and its head is the nearest line above at that indent or less.
# A block of a function (an if, a loop) is never longer than its function, so it is skipped.
set -uo pipefail
: "${SOURCE_DIR:?SOURCE_DIR must name the source tree}"
most=120
mapfile -t files < <(find "$SOURCE_DIR/src" -name '*.cpp' -o -name '*.h' | sort)
out=$(awk -v most="$most" -v root="$SOURCE_DIR/" '
  FNR == 1 { n = 0 }
  {
    line[++n] = $0
    if ($0 != "}" && $0 != "    }") next
    indent = ($0 == "}") ? 0 : 4
    for (i = n - 1; i > 0; --i) {
      text = line[i]
      if (text ~ /^[ \t]*$/ || text ~ /^[ \t]*#/) continue
      match(text, /^ */)
      if (RLENGTH <= indent) break
    }
    if (i == 0) next
    head = line[i]
    sub(/^ +/, "", head)
    if (head ~ /^(if|else|for|while|do|switch|case|default|try|catch|\/\/|\/\*|\*)/) next
    if (n - i + 1 > most) {
      name = FILENAME
      sub(root, "", name)
      printf "%s:%d: %d lines: %s\n", name, i, n - i + 1, head
    }
  }' "${files[@]}")
if [[ -n $out ]]; then
  echo "$out"
  echo "FAIL: split the functions above (at most $most lines each)"
  exit 1
fi
echo "no function of the ${#files[@]} source files is over $most lines"
