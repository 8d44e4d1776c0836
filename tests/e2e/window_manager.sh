#!/usr/bin/env bash
# The window under a window manager with a title bar (openbox, in the Xvfb of xvfb-run): ten launches
# in a row from one save folder open at the same place; a saved size as large as the display comes
# back whole on it, frame and all; the window has its icon and its least size. Exits 77 (skipped)
# where openbox or the X tools are not installed.
set -euo pipefail
binary="$1"
source "$(dirname "$0")/under_openbox.sh" xwininfo xprop
read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')

fail() {
  echo "window manager test: $*"
  exit 1
}

# One launch: once the window manager has framed the window, $area is where its drawing area stands
# on the screen (x y w h) and $frame its borders (left right top bottom); $icon is its icon's size and
# $hints its size hints. The program then ends by itself.
launch() {
  "$binary" --frames 60 --save-dir "$dir" --dump "$dir/d.jsonl" &
  local pid=$!
  frame=""
  for _ in $(seq 200); do
    frame=$( (xprop -name VULKNOGG _NET_FRAME_EXTENTS 2>/dev/null || true) | sed -n 's/.*= //p' | tr -d ,)
    [ -n "$frame" ] && break
    sleep 0.02
  done
  [ -n "$frame" ] || fail "the window was never framed"
  sleep 0.4  # the window manager's last moves, and the program's own
  area=$(xwininfo -name VULKNOGG | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                                        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
  icon=$(xprop -name VULKNOGG -notype -f _NET_WM_ICON 32c ' $0 $1' _NET_WM_ICON 2>&1)
  hints=$(xprop -name VULKNOGG WM_NORMAL_HINTS 2>&1)
  wait "$pid" || fail "the program failed"
}

# Ten launches from one save folder: the same place every time, and the same place saved.
launch
first="$area"
saved=$(grep -E '^(x|y|w|h)=' "$dir/window.ini")
echo "first launch: drawing area at $first, frame $frame"
for n in $(seq 2 10); do
  launch
  [ "$area" = "$first" ] || fail "launch $n opened at $area, not at $first"
  [ "$(grep -E '^(x|y|w|h)=' "$dir/window.ini")" = "$saved" ] || fail "launch $n saved another place"
done
# The program's own icon, 256 pixels square (a window without one gets the window manager's 48).
[ "$icon" = "_NET_WM_ICON 256 256" ] || fail "not the program's icon: $icon"
echo "$hints" | grep -q "minimum size: 220 by 400" || fail "no least size: $hints"

# A saved size as large as the display, from a file that knows no borders, then from one that does:
# the whole window, frame and all, stays on the display.
for borders in "" "frame_top=20\nframe_left=1\nframe_bottom=5\nframe_right=1\n"; do
  printf "[window]\nx=0\ny=0\nw=%s\nh=%s\ndisplay=0\nfullscreen=0\n$borders" "$screen_w" "$screen_h" >"$dir/window.ini"
  launch
  read -r x y w h <<<"$area"
  read -r left right top bottom <<<"$frame"
  if [ $((x - left)) -lt 0 ] || [ $((y - top)) -lt 0 ] || [ $((x + w + right)) -gt "$screen_w" ] ||
    [ $((y + h + bottom)) -gt "$screen_h" ]; then
    fail "a display-sized window ($area, frame $frame) runs off the ${screen_w}x$screen_h screen"
  fi
done
echo "window manager: ok"
