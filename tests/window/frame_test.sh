#!/usr/bin/env bash
# The window's frame under a window manager (openbox on a virtual display):
# a corner or an edge dragged goes back to the window's own place and size,
# and maximising and restoring bring the window back to where it was.
# Skips (77) when Xvfb, openbox, xdotool, wmctrl or x11-utils are missing.
set -uo pipefail
program=$(realpath "$1")
for tool in Xvfb openbox xdotool wmctrl xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1600x1000x24 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
printf 'x\r\n' >"$work/b.txt"
(cd "$work" && exec env -u QT_QPA_PLATFORM "$program" >"$work/log" 2>&1) &
pids+=($!)
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Ombrivax1' 2>/dev/null | head -1)
  [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window"; cat "$work/log"; exit 1; }
sleep 1

geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                                 /Width/{w=$NF} /Height/{h=$NF} END{print x, y, w, h}'
}
drag() {  # from x y, by dx dy
  xdotool mousemove "$1" "$2"; sleep 0.2; xdotool mousedown 1; sleep 0.2
  xdotool mousemove $(($1 + $3 / 2)) $(($2 + $4 / 2)); sleep 0.2
  xdotool mousemove $(($1 + $3)) $(($2 + $4)); sleep 0.2; xdotool mouseup 1; sleep 1
}
failures=0
expect() {  # what, geometry wanted
  local now; now=$(geometry)
  if [ "$now" = "$2" ]; then echo "ok: $1: $now"; else echo "FAIL: $1: $now, not $2"; failures=$((failures + 1)); fi
}

start=$(geometry)
read -r x y w h <<<"$start"
read -r left right top bottom <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
echo "window $start, frame $left $right $top $bottom"
drag $((x + w + right - 1)) $((y + h + bottom - 1)) 120 80
expect "the bottom right corner dragged out" "$start"
drag $((x - left)) $((y + h / 2)) -60 0
expect "the left edge dragged out" "$start"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz; sleep 1
read -r _ _ mw mh <<<"$(geometry)"
if [ "$mw" -gt "$w" ] && [ "$mh" -gt "$h" ]; then echo "ok: maximised: $mw x $mh"
else echo "FAIL: not maximised: $mw x $mh"; failures=$((failures + 1)); fi
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz; sleep 1
expect "restored" "$start"
exit $((failures > 0))
