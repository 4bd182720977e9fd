#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages of the built tree: cpack makes the game's and its sound module's; their
# file lists hold the programs in /usr/games, their data, the desktop files, the icons, the
# manual pages, the copyright and the changelog and nothing of the tests; the game installs
# without the audio library (only its sound module needs it) but never without a
# Japanese font; and lintian, when installed, finds no error and no warning. The lists are printed.
set -uo pipefail
# The archive tools take file names in the locale's encoding: the mission pack's names are
# UTF-8, which the plain C locale of a bare machine cannot carry.
export LC_ALL=C.UTF-8
: "${BUILD_DIR:?BUILD_DIR must name the build tree}"
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog readelf; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed (packages cmake, dpkg-dev, binutils)"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! out=$(cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$tmp" 2>&1); then
  echo "$out" >&2
  fail "cpack did not make the packages"
  exit 1
fi
game=("$tmp"/tessaron_*.deb)
sound=("$tmp"/tessaron-sound_*.deb)
all=("$tmp"/*.deb)
[[ ${#game[@]} -eq 1 && -f ${game[0]} && ${#sound[@]} -eq 1 && -f ${sound[0]} && ${#all[@]} -eq 2 ]] ||
  { fail "expected tessaron_*.deb and tessaron-sound_*.deb, found: ${all[*]}"; exit 1; }
game=${game[0]}
sound=${sound[0]}
version=$(dpkg-deb -f "$game" Version)
files_of() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$'; }
for deb in "$game" "$sound"; do
  echo "== $(basename "$deb")"
  dpkg-deb -f "$deb" Package Version Architecture Maintainer Depends Recommends Section
  files_of "$deb"
done
files=$(files_of "$game")
sound_files=$(files_of "$sound")

expect() { grep -qxF -- "$1" <<<"$files" || fail "the game's package lacks $1"; }
for f in /usr/games/tessaron /usr/games/tessaron-cli \
  /usr/share/applications/io.github.tessaron.Tessaron.desktop \
  /usr/share/metainfo/io.github.tessaron.Tessaron.metainfo.xml \
  /usr/share/mime/packages/tessaron-mime.xml \
  /usr/share/icons/hicolor/scalable/apps/tessaron.svg \
  /usr/share/icons/hicolor/scalable/mimetypes/application-x-tessaron-mission.svg \
  /usr/share/man/man6/tessaron.6.gz /usr/share/man/man6/tessaron-cli.6.gz \
  /usr/share/doc/tessaron/copyright /usr/share/doc/tessaron/changelog.Debian.gz /usr/share/tessaron/Tessaron.html; do
  expect "$f"
done
for s in Bass Kon2 itaif itaim itait; do expect "/usr/share/tessaron/SOUND/$s.wav"; done
expect "/usr/share/tessaron/missions/1-入門-01.tsm"
expect /usr/share/tessaron/missions/manifest.tsv
for size in 16 32 48 64 128 256; do
  expect "/usr/share/icons/hicolor/${size}x$size/apps/tessaron.png"
  expect "/usr/share/icons/hicolor/${size}x$size/mimetypes/application-x-tessaron-mission.png"
done
stray=$(grep -vE '^/usr/(games/tessaron(-cli)?|share/.*)$' <<<"$files")
[[ -z $stray ]] || fail "the game's package has files outside the programs and share/: $stray"
grep -qE '(^|/)(test_|bench_)|tessaron-(make-|artsheet)' <<<"$files" && fail "the package carries build or test programs"

# The sound module, in a private folder the loader's cache never needs (no ldconfig call).
module=$(grep -xE '/usr/lib/[a-z0-9_]+-linux-gnu[a-z0-9_]*/tessaron/libtessaron_sound\.so' <<<"$sound_files")
[[ -n $module ]] || fail "the sound package lacks the module in /usr/lib/<triplet>/tessaron"
stray=$(grep -vxF -e "$module" -e /usr/share/doc/tessaron-sound/copyright -e /usr/share/doc/tessaron-sound/changelog.Debian.gz -e /usr/share/lintian/overrides/tessaron-sound <<<"$sound_files")
[[ -z $stray ]] || fail "the sound package carries more than the module, its copyright, changelog and lintian notes: $stray"
for deb in "$game" "$sound"; do
  scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'post|pre|triggers')
  [[ -z $scripts ]] || fail "$(basename "$deb") has maintainer scripts: $scripts"
done

depends=$(dpkg-deb -f "$game" Depends)
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libsqlite3-0; do
  [[ ", $depends," == *", $lib "* ]] || fail "the game's Depends lacks $lib (shlibdeps): $depends"
done
[[ ", $depends," == *", fonts-ipafont-gothic | fonts-noto-cjk | fonts-vlgothic,"* ]] ||
  fail "the game's Depends lacks a Japanese font: $depends"
[[ $depends == *libopenal* ]] && fail "the game depends on OpenAL, which only its sound module needs: $depends"
[[ $depends == *libqt6svg6* ]] && fail "the game depends on Qt SVG, which the programs do not link: $depends"
recommends=$(dpkg-deb -f "$game" Recommends)
for p in "tessaron-sound (= $version)" qt6-wayland qt6-translations-l10n; do
  [[ $recommends == *"$p"* ]] || fail "the game's Recommends lacks $p: $recommends"
done
# Each package's own summary on the Description line; the long text does not repeat it.
summary() { dpkg-deb -f "$1" Description | head -n1; }
[[ $(summary "$game") == "puzzle game of arrow tiles and chains of collisions" ]] ||
  fail "the game's summary line is not its own: $(summary "$game")"
[[ $(summary "$sound") == "sound for the Tessaron puzzle game" ]] ||
  fail "the sound package's summary line is not its own: $(summary "$sound")"
# A home page only when the build was given one.
homepage=$(sed -n 's/^TESSARON_HOMEPAGE:STRING=//p' "$BUILD_DIR/CMakeCache.txt")
for deb in "$game" "$sound"; do
  [[ $(dpkg-deb -f "$deb" Homepage) == "$homepage" ]] ||
    fail "$(basename "$deb")'s Homepage is \"$(dpkg-deb -f "$deb" Homepage)\", the build's \"$homepage\""
done
sound_depends=$(dpkg-deb -f "$sound" Depends)
for p in "tessaron (= $version)" libopenal1; do
  [[ $sound_depends == *"$p"* ]] || fail "the sound package's Depends lacks $p: $sound_depends"
done
[[ $sound_depends == *libqt6* ]] && fail "the sound module needs no Qt library: $sound_depends"

# Debian's changelog form, for this version, from the maintainer.
mkdir -p "$tmp/x"
dpkg-deb -x "$game" "$tmp/x"
zcat "$tmp/x/usr/share/doc/tessaron/changelog.Debian.gz" >"$tmp/changelog"
if ! parsed=$(dpkg-parsechangelog -l "$tmp/changelog" 2>&1); then
  fail "the changelog is not in Debian's form: $parsed"
else
  [[ $(sed -n 's/^Version: //p' <<<"$parsed") == "$version" ]] || fail "the changelog is not for $version: $parsed"
  [[ $(sed -n 's/^Maintainer: //p' <<<"$parsed") == "$(dpkg-deb -f "$game" Maintainer)" ]] ||
    fail "the changelog's maintainer is not the package's: $parsed"
fi
# Built as Debian builds: relocations read-only and bound at start.
for program in tessaron tessaron-cli; do
  dynamic=$(readelf -d "$tmp/x/usr/games/$program")
  grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$program is not linked with -z now"
  readelf -l "$tmp/x/usr/games/$program" | grep -q GNU_RELRO || fail "$program is not linked with -z relro"
done

if command -v lintian >/dev/null; then
  # As root (a build machine's container), lintian wants to be told that is meant.
  out=$(lintian --allow-root --display-info "$game" "$sound" 2>&1)
  echo "== lintian"
  echo "$out"
  tags=$(grep -E '^[EW]: ' <<<"$out")
  [[ -z $tags ]] || fail "lintian: $tags"
else
  echo "SKIP: lintian not installed: the packages were not checked against Debian's policy"
  ((failures == 0)) && exit 77
fi

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the package checks passed"
