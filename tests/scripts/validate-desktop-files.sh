#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Validates the desktop entry, the MIME package and the AppStream metainfo (as the build fills it in)
# and the manual pages, checks that they
# agree with each other, and checks that an install lays every file out where the desktop
# and the program look for it. A missing validator is a skip, never a pass: the other checks
# still run, and the script then ends with 77, which ctest reports as skipped. A missing file
# (the icons included) is a failure.
# Needs BUILD_DIR (a built tree) and SOURCE_DIR.
set -uo pipefail
: "${BUILD_DIR:?BUILD_DIR must name the build tree}" "${SOURCE_DIR:?SOURCE_DIR must name the source tree}"

app_id=io.github.tessaron.Tessaron
mime_type=application/x-tessaron-mission
desk_dir="$SOURCE_DIR/data/desktop"
desktop_file="$desk_dir/$app_id.desktop"
metainfo_file="$BUILD_DIR/data/$app_id.metainfo.xml"
mime_file="$desk_dir/tessaron-mime.xml"
help_file="$SOURCE_DIR/data/help/Tessaron.html"
icon_dir="$SOURCE_DIR/data/icons"

failures=0
skipped=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
skip() { echo "SKIP: $*"; skipped=$((skipped + 1)); }
pass() { echo "ok:   $*"; }
have() { command -v "$1" >/dev/null 2>&1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

program_icon="$icon_dir/tessaron.svg"
mime_icon="$icon_dir/$(tr / - <<<"$mime_type").svg"
for f in "$desktop_file" "$metainfo_file" "$mime_file" "$help_file" "$program_icon" "$mime_icon"; do
  [[ -f $f ]] || fail "missing source file $f"
done
((failures == 0)) || exit 1

# --- the desktop entry: the validator's own verdict, warnings counting as failures, hints
# only shown. The entry keeps to the keys that the target system's validator (Debian 12:
# desktop-file-utils 0.26) knows. ---
if have desktop-file-validate; then
  out=$(desktop-file-validate "$desktop_file" 2>&1)
  rc=$?
  if ((rc != 0)) || grep -qE 'error|warning' <<<"$out"; then
    fail "desktop-file-validate: $out"
  else
    [[ -n $out ]] && echo "$out"
    pass "desktop entry validates"
  fi
else
  skip "desktop-file-validate not installed (package desktop-file-utils)"
fi

# --- the metainfo: pedantic. Its one pedantic note is the uppercase letter of the id, which
# stays: the id names the desktop entry and the users' associations. ---
if have appstreamcli; then
  if out=$(appstreamcli validate --pedantic --no-net "$metainfo_file" 2>&1); then
    pass "metainfo validates, pedantic"
  else
    fail "appstreamcli validate: $out"
  fi
else
  skip "appstreamcli not installed (package appstream)"
fi

# --- the MIME package: well-formed, and accepted by the MIME database compiler ---
if have xmllint; then
  if out=$(xmllint --noout "$mime_file" 2>&1); then
    pass "MIME package is well-formed XML"
  else
    fail "xmllint: $out"
  fi
else
  skip "xmllint not installed (package libxml2-utils)"
fi
if have update-mime-database; then
  mkdir -p "$work/mime/packages"
  cp "$mime_file" "$work/mime/packages/"
  # Pointing the data home at the copy keeps the tool from noting that it is off the search path.
  out=$(XDG_DATA_HOME="$work" update-mime-database "$work/mime" 2>&1)
  rc=$?
  compiled="$work/mime/$mime_type.xml"
  if ((rc != 0)) || [[ -n $out ]]; then
    fail "update-mime-database: $out"
  elif [[ ! -f $compiled ]]; then
    fail "update-mime-database produced no $mime_type"
  elif ! grep -qx "[0-9]*:$mime_type:\*\.tsm" "$work/mime/globs2"; then
    fail "*.tsm is not mapped to $mime_type"
  elif ! grep -q '<comment>TESSARON 問題</comment>' "$compiled"; then
    fail "the file type is not described as \"TESSARON 問題\""
  else
    pass "MIME database maps *.tsm to $mime_type"
  fi
else
  skip "update-mime-database not installed (package shared-mime-info)"
fi

# --- the three files must name each other consistently ---
before=$failures
desktop_key() { sed -n "s/^$1=//p" "$desktop_file" | head -n 1; }
[[ $(desktop_key Exec) == "tessaron %u" ]] || fail "desktop Exec is not \"tessaron %u\""
[[ $(desktop_key Icon) == "tessaron" ]] || fail "desktop Icon is not \"tessaron\""
[[ ";$(desktop_key MimeType)" == *";$mime_type;"* ]] || fail "desktop MimeType lacks $mime_type"
[[ ";$(desktop_key MimeType)" == *";x-scheme-handler/tessaron;"* ]] || fail "desktop MimeType lacks x-scheme-handler/tessaron"
grep -q "<mime-type type=\"$mime_type\">" "$mime_file" || fail "MIME package does not define $mime_type"
grep -q "<id>$app_id</id>" "$metainfo_file" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo_file" ||
  fail "metainfo does not launch $app_id.desktop"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo_file" || fail "metainfo does not provide $mime_type"
grep -qE '<supports>[[:space:]]*<control>keyboard</control>' <(tr -d '\n' <"$metainfo_file") ||
  fail "metainfo does not say the game plays from the keyboard"
((failures == before)) && pass "desktop entry, MIME package and metainfo agree"

# --- the metainfo's releases are the versions of debian/changelog, newest first, each on the day
# of its first entry there; an age rating; a home page only when the build was given one ---
before=$failures
changelog_releases=$(awk '
  /^tessaron \(/ { v = $2; gsub(/[()]/, "", v); sub(/-[^-]*$/, "", v) }
  /^ -- / { split($0, a, ">  "); split(a[2], t, /[ ,]+/)
            m = (index("JanFebMarAprMayJunJulAugSepOctNovDec", t[3]) + 2) / 3
            day[v] = sprintf("%04d-%02d-%02d", t[4], m, t[2])
            if (!(v in seen)) { seen[v] = 1; order[++n] = v } }
  END { for (i = 1; i <= n; i++) print order[i], day[order[i]] }' "$SOURCE_DIR/debian/changelog")
metainfo_releases=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo_file" |
  sed 's/<release version="\([^"]*\)" date="\([^"]*\)"/\1 \2/')
[[ -n $changelog_releases && $metainfo_releases == "$changelog_releases" ]] ||
  fail "the metainfo's releases ($metainfo_releases) are not debian/changelog's ($changelog_releases)"
project_version=$(sed -n 's/^project(Tessaron VERSION \([^ ]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
[[ ${metainfo_releases%% *} == "$project_version" ]] ||
  fail "the metainfo's newest release is not the project's version $project_version"
grep -q '<content_rating type="oars-1.1">' "$metainfo_file" || fail "the metainfo has no OARS 1.1 content rating"
homepage=$(sed -n 's/^TESSARON_HOMEPAGE:STRING=//p' "$BUILD_DIR/CMakeCache.txt")
if [[ -z $homepage ]]; then
  grep -q '<url type="homepage">' "$metainfo_file" && fail "the metainfo names a home page nobody gave"
else
  grep -qF "<url type=\"homepage\">${homepage//&/&amp;}</url>" "$metainfo_file" ||
    fail "the metainfo lacks the home page $homepage"
fi
((failures == before)) && pass "the metainfo's releases follow debian/changelog, with a content rating"

# --- the manual page names the files the program really uses ---
before=$failures
for name in Tessaron/Tessaron.ini Tessaron/missions share/tessaron; do
  grep -q "$name" "$BUILD_DIR/data/man/tessaron.6" || fail "the manual page does not name $name"
done
grep -q 'Tessaron\.conf' "$BUILD_DIR/data/man/tessaron.6" && fail "the manual page names Tessaron.conf, which the program never reads"
((failures == before)) && pass "the manual page names the settings file and the missions folder"

# --- the manual pages: groff reads them without a warning ---
if have groff; then
  for page in tessaron.6 tessaron-cli.6; do
    if out=$(LC_ALL=C.UTF-8 groff -man -ww -z -K utf8 "$BUILD_DIR/data/man/$page" 2>&1) && [[ -z $out ]]; then
      pass "manual page $page reads cleanly"
    else
      fail "groff on $page: $out"
    fi
  done
else
  skip "groff not installed (package groff-base)"
fi

# --- one version everywhere: the project's ---
version=$(sed -n 's/^project(Tessaron VERSION \([0-9.]*\).*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
before=$failures
grep -q "<release version=\"$version\"" "$metainfo_file" || fail "metainfo release is not $version"
grep -q "\"Tessaron $version\"" "$BUILD_DIR/data/man/tessaron.6" || fail "manual page is not for $version"
[[ $("$BUILD_DIR/src/app/tessaron" --version) == "tessaron $version" ]] || fail "tessaron --version is not $version"
[[ $("$BUILD_DIR/tools/tessaron-cli" --version) == "tessaron-cli $version" ]] || fail "tessaron-cli --version is not $version"
((failures == before)) && pass "metainfo, manual page and both programs say version $version"

# --- every contents link of the help file leads to an anchor ---
before=$failures
while read -r target; do
  grep -q "name=\"$target\"" "$help_file" || fail "help link #$target has no anchor"
done < <(grep -o 'href="#[^"]*"' "$help_file" | sed 's/href="#\(.*\)"/\1/' | sort -u)
((failures == before)) && pass "help links all resolve"

# --- install layout ---
prefix="$work/prefix"
if ! out=$(cmake --install "$BUILD_DIR" --prefix "$prefix" 2>&1); then
  fail "cmake --install failed: $out"
else
  before=$failures
  expect() { [[ -f "$prefix/$1" ]] || fail "install lacks $1"; }
  [[ -x "$prefix/games/tessaron" ]] || fail "install lacks the program games/tessaron"
  [[ -x "$prefix/games/tessaron-cli" ]] || fail "install lacks the tool games/tessaron-cli"
  for s in Bass Kon2 itaif itaim itait; do expect "share/tessaron/SOUND/$s.wav"; done
  expect share/tessaron/Tessaron.html
  expect "share/applications/$app_id.desktop"
  expect share/mime/packages/tessaron-mime.xml
  expect "share/metainfo/$app_id.metainfo.xml"
  mime_icon=$(tr / - <<<"$mime_type")
  expect share/icons/hicolor/scalable/apps/tessaron.svg
  expect "share/icons/hicolor/scalable/mimetypes/$mime_icon.svg"
  # Each PNG's size is read with ImageMagick's identify; without it the size check is a skip.
  have identify || skip "identify not installed (package imagemagick): the icons' sizes are unchecked"
  for size in 16 32 48 64 128 256; do
    for png in "apps/tessaron.png" "mimetypes/$mime_icon.png"; do
      f="$prefix/share/icons/hicolor/${size}x$size/$png"
      if [[ ! -f $f ]]; then
        fail "install lacks the ${size}px icon $png"
      elif have identify && [[ $(identify -format '%wx%h' "$f" 2>/dev/null) != "${size}x$size" ]]; then
        fail "$png at ${size}px is $(identify -format '%wx%h' "$f")"
      fi
    done
  done
  expect share/man/man6/tessaron.6.gz
  expect share/man/man6/tessaron-cli.6.gz
  expect share/doc/tessaron/copyright
  ((failures == before)) && pass "install lays out programs, data, desktop entry, MIME package, metainfo, icons, manual pages and copyright"

  if have desktop-file-validate && [[ -f $prefix/share/applications/$app_id.desktop ]]; then
    if out=$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1) && ! grep -qE 'error|warning' <<<"$out"; then
      pass "installed desktop entry validates"
    else
      fail "desktop-file-validate on the installed entry: $out"
    fi
  fi
  if have appstreamcli; then
    if out=$(appstreamcli validate-tree --no-net "$prefix" 2>&1); then
      pass "installed tree validates"
    else
      fail "appstreamcli validate-tree: $out"
    fi
  fi
fi

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
if ((skipped > 0)); then
  echo "$skipped check(s) skipped for a missing tool; the others passed"
  exit 77
fi
echo "all checks passed"
