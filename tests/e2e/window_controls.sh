#!/usr/bin/env bash
# Keys of one's own in a real window (openbox in the Xvfb of xvfb-run, real key presses from xdotool):
# in a paused run, C opens the controls card, the keys alone pick "move up" and bind it to K; quit and
# launch again: K moves the bot up and the arrow that gave way moves nothing (its slot on the card now
# holds K); then DEFAULTS puts the arrow back. Pictures of the card go to $VULKNOGG_SHOTS when it is
# set. Exits 77 (skipped) where openbox, xdotool or the X tools are not installed.
set -euo pipefail
binary="$1"
source "$(dirname "$0")/under_openbox.sh" xdotool xprop
shots="${VULKNOGG_SHOTS:-$dir}"
mkdir -p "$shots"
printf '[score_section]\ntutorial_completion=1\nshop_tutorial_complete=1\nnew_message=0\nlemonka_check=1\n' \
  >"$dir/savedata.ini"

fail() {
  echo "window controls test: $*"
  exit 1
}

# Starts a run in the window with the given extra options; returns once the window has the focus.
start() {
  "$binary" --start 1 --seed 3 --save-dir "$dir" "$@" &
  pid=$!
  xdotool search --sync --name VULKNOGG >/dev/null
  local window
  window=$(xdotool search --name VULKNOGG | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  sleep 2.5  # the white cover and the bot's entry
}
keys() {
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.25
  done
}
# The bot's y in the last whole line of a dump (the game may be half way through writing the next).
hero_y() {
  python3 -c 'import json,sys; d=json.loads(open(sys.argv[1]).read().split("\n")[-2]); print([i["y"] for i in d["instances"] if i["object"]=="Hero_object"][0])' "$1"
}

# First launch: pause, open the card, ring DEFAULTS then up the first column to "move up", pick it, K.
start --frames 420 --dump "$dir/a.jsonl" --screenshot "400:$shots/window_card_bound.png"
keys p
sleep 0.5
keys c
sleep 1
keys Down Left Up Up Up Up Up Up Up Up Return k
wait "$pid" || fail "the first launch failed"
grep -q '^move_up=k w$' "$dir/settings.ini" || fail "K was not bound to move up: $(cat "$dir/settings.ini")"

# Second launch: the arrow moves nothing, K moves the bot up one cell.
start --frames 240 --dump "$dir/b.jsonl" --dump-every 1
before=$(hero_y "$dir/b.jsonl")
keys Up
sleep 0.8
[ "$(hero_y "$dir/b.jsonl")" = "$before" ] || fail "the arrow still moves the bot"
keys k
sleep 0.8
after=$(hero_y "$dir/b.jsonl")
python3 -c "import sys; sys.exit(0 if abs($before - 100 - $after) < 1e-6 else 1)" ||
  fail "K did not move the bot up: from $before to $after"
wait "$pid" || fail "the second launch failed"

# Third launch: the card shows where the arrow went, and DEFAULTS puts it back.
start --frames 330 --dump "$dir/c.jsonl" --screenshot "150:$shots/window_card_unbound.png"
keys p
sleep 0.5
keys c
sleep 1.5
keys Down Left Return
wait "$pid" || fail "the third launch failed"
grep -q '^move_up=up w$' "$dir/settings.ini" || fail "DEFAULTS did not put the arrow back: $(cat "$dir/settings.ini")"
echo "window controls: ok"
