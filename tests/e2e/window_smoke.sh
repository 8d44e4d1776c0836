#!/usr/bin/env bash
# Opens the real window under Xvfb for a few seconds of frames and checks the program exits cleanly.
set -euo pipefail
binary="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
unset SDL_VIDEODRIVER
export ASAN_OPTIONS=detect_leaks=0
SDL_AUDIODRIVER=dummy "$binary" --frames 90 --save-dir "$dir" --dump "$dir/d.jsonl"
grep -q '"room": "Main_Room"' "$dir/d.jsonl"
SDL_AUDIODRIVER=dummy "$binary" --frames 60 --start 1 --save-dir "$dir" --dump "$dir/p.jsonl"
grep -q '"room": "New_room"' "$dir/p.jsonl"
# The window's settings: written on closing, fullscreen remembered, a damaged file read as defaults.
grep -q '^fullscreen=0' "$dir/window.ini"
SDL_AUDIODRIVER=dummy "$binary" --frames 30 --fullscreen --save-dir "$dir" --dump "$dir/f.jsonl"
grep -q '^fullscreen=1' "$dir/window.ini"
printf '[window]\nx=\001\377\nw=-5\n' > "$dir/window.ini"
SDL_AUDIODRIVER=dummy "$binary" --frames 30 --save-dir "$dir" --dump "$dir/g.jsonl"
grep -q '^w=' "$dir/window.ini"
# F11 is the player's fullscreen key by default: a scripted F11 toggles the real window.
grep -q '^fullscreen=0' "$dir/window.ini"
printf '10 key f11\n' > "$dir/f11.txt"
SDL_AUDIODRIVER=dummy "$binary" --frames 30 --save-dir "$dir" --input "$dir/f11.txt" --dump "$dir/h.jsonl"
grep -q '^fullscreen=1' "$dir/window.ini"
echo "window smoke: ok"
