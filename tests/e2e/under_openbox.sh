# Sourced by the window tests: skips (exit 77) unless every tool named in $@ is installed, makes the
# test's folder $dir, starts openbox in the Xvfb of xvfb-run and waits until it manages the screen, and
# lets the game open a real window with no sound. Both are taken down when the test ends.
for tool in openbox "$@"; do
  command -v "$tool" >/dev/null || { echo "${0##*/} skipped: no $tool"; exit 77; }
done
dir=$(mktemp -d)
openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
