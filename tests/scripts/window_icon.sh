#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under X11 the main window carries the game's own picture (_NET_WM_ICON), at every size the
# build drew, pixel for pixel as drawn: the frame and the task switcher show nothing else. It is
# set once the first picture is out, without loading an image plugin.
set -u
: "${BUILD_DIR:?BUILD_DIR must name the build tree}"
for tool in xvfb-run xprop xwininfo convert python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed (packages xvfb, x11-utils, imagemagick, python3)"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/run" "$tmp/config" "$tmp/data"
chmod 700 "$tmp/run"
icons="$BUILD_DIR/src/app/icons/hicolor"
for size in 16 32 48 64 128 256; do
  convert "$icons/${size}x$size/apps/tessaron.png" -depth 8 "rgba:$tmp/$size.rgba" || { echo "FAIL: no ${size}px icon"; exit 1; }
done

# On the display: the game until its window is painted, then the window's icon property.
cat >"$tmp/look" <<'LOOK'
#!/usr/bin/env bash
"$GAME" >/dev/null 2>"$TMP/game.log" &
pid=$!
for _ in $(seq 300); do
  grep -q '^tessaron: painted' "$TMP/game.log" 2>/dev/null && break
  sleep 0.1
done
window=$(xwininfo -root -tree | grep '"Tessaron[^"]*": ("tessaron" "tessaron")' | awk '{print $1}' | head -n 1)
# The icon comes a moment after the first picture.
for _ in $(seq 50); do
  [[ -n $window ]] && xprop -id "$window" -notype 32c _NET_WM_ICON >"$TMP/icon"
  grep -q = "$TMP/icon" 2>/dev/null && break
  sleep 0.1
done
grep -o '[^/]*/imageformats/[^ ]*' "/proc/$pid/maps" | sort -u >"$TMP/plugins"
kill "$pid"
wait "$pid" 2>/dev/null
exit 0
LOOK
# Under AddressSanitizer: libxkbcommon-x11 copies the X server's atom names, which carry no
# terminating zero, with strndup and their length; strict string checks look for the zero
# past the end and stop the program before its window is up.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
XDG_RUNTIME_DIR="$tmp/run" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" TESSARON_STARTUP_MARK=1 \
  GAME="$BUILD_DIR/src/app/tessaron" TMP="$tmp" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s '-screen 0 1280x1024x24' bash "$tmp/look"
[[ -s $tmp/icon ]] || { echo "FAIL: no main window with an icon: $(cat "$tmp/game.log" "$tmp/icon" 2>/dev/null)"; exit 1; }
# PNGs are Qt's own: asking every image plugin about them costs the start a few milliseconds.
[[ -s $tmp/plugins ]] && { echo "FAIL: reading the icon loaded image plugins: $(cat "$tmp/plugins")"; exit 1; }

python3 - "$tmp" <<'PY'
import sys
tmp = sys.argv[1]
text = open(f"{tmp}/icon").read()
if "=" not in text:
    sys.exit(f"FAIL: the window has no icon: {text.strip()}")
values = [int(v) for v in text.split("=", 1)[1].replace("\n", " ").split(",") if v.strip()]
icons = {}
i = 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    icons[(w, h)] = values[i + 2:i + 2 + w * h]
    i += 2 + w * h
failures = []
for size in (16, 32, 48, 64, 128, 256):
    pixels = icons.get((size, size))
    if pixels is None:
        failures.append(f"no {size}x{size} picture among {sorted(icons)}")
        continue
    drawn = open(f"{tmp}/{size}.rgba", "rb").read()
    # The property is ARGB, one number a pixel; a channel may round by one where it is see-through.
    for n, argb in enumerate(pixels):
        r, g, b, a = drawn[4 * n:4 * n + 4]
        got = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
        if a and any(abs(x - y) > 1 for x, y in zip(got, (r, g, b, a))):
            failures.append(f"{size}px pixel {n} is {got}, drawn {(r, g, b, a)}")
            break
if failures:
    sys.exit("FAIL: " + "; ".join(failures))
print("the window carries the game's icon at", ", ".join(f"{w}px" for w, _ in sorted(icons)))
PY
