#!/usr/bin/env bash
# Makes docs/screenshot.png: the window on the shipped data under Xvfb, after
# a query made as a user makes it (direction and element typed into the query
# panel's lists, then a click on "查询").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh xvfb xdotool imagemagick
bash scripts/build.sh
out="$PWD/docs/screenshot.png"
mkdir -p docs
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1400x900x24 3>"$work/display" >/dev/null 2>&1 &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

(cd data && LC_ALL=zh_CN.UTF-8 exec ../build/window/ombrivax) &
window=$(xdotool search --sync --name '^Ombrivax1\.0')
sleep 1

# Places in the window, in pixels from its top left corner (the layout at
# 96 dpi with the fonts that scripts/setup.sh installs).
type_into() {  # x y text: select the list's text and type over it
  xdotool mousemove --window "$window" "$1" "$2" click 1
  xdotool key --window "$window" ctrl+a
  xdotool type --window "$window" --delay 80 "$3"
}
type_into 310 272 "111"   # the direction list: completes to 111
type_into 310 302 "3-"    # the element list: completes to 3-, the key follows
xdotool mousemove --window "$window" 452 332 click 1   # 查询
sleep 1

import -window "$window" "$out"
echo "wrote $out"
