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
echo "window smoke: ok"
