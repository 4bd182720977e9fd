#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start script from another folder: it builds in the source tree, yet the game starts
# where the player was, so a relative puzzle path still names the player's file.
set -u
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL $*"; exit 1; }

# A copy of the script in a stand-in tree whose setup, build tool and game only report.
mkdir -p "$tmp/tree/scripts" "$tmp/tree/build/src/app" "$tmp/bin" "$tmp/player"
cp "$SOURCE_DIR/scripts/play" "$tmp/tree/scripts/play"
printf '#!/usr/bin/env bash\nexit 0\n' >"$tmp/tree/scripts/setup"
printf '#!/usr/bin/env bash\npwd >>"%s/cmake-dirs"\n' "$tmp" >"$tmp/bin/cmake"
printf '#!/usr/bin/env bash\npwd >"%s/game-dir"\nprintf "%%s\\n" "$@" >"%s/game-args"\n' "$tmp" "$tmp" \
  >"$tmp/tree/build/src/app/tessaron"
chmod +x "$tmp/tree/scripts/setup" "$tmp/bin/cmake" "$tmp/tree/build/src/app/tessaron"
touch "$tmp/player/p1.tsm"

(cd "$tmp/player" && PATH="$tmp/bin:$PATH" bash ../tree/scripts/play p1.tsm "two words") ||
  fail "the script failed"
[[ $(sort -u "$tmp/cmake-dirs") == "$tmp/tree" ]] || fail "the build ran in $(sort -u "$tmp/cmake-dirs")"
[[ $(cat "$tmp/game-dir") == "$tmp/player" ]] || fail "the game started in $(cat "$tmp/game-dir")"
[[ $(cat "$tmp/game-args") == $'p1.tsm\ntwo words' ]] || fail "the game got $(cat "$tmp/game-args")"
echo ok
