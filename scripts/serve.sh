#!/usr/bin/env bash
# Installs what is missing, builds the score server and the web page, and serves both from one address.
#   ./scripts/serve.sh [HOST:PORT] [more vulknogg-server options, e.g. --db postgresql://...]
# The default address is 127.0.0.1:8640 and the default database an SQLite file in
# ${XDG_DATA_HOME:-~/.local/share}/vulknogg-server/.
set -euo pipefail
cd "$(dirname "$0")/.."
listen=127.0.0.1:8640
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  listen="$1"
  shift
fi
./scripts/setup.sh server
cmake --preset server
cmake --build --preset server --target vulknogg-server
cmake --preset web
cmake --build --preset web
data="${XDG_DATA_HOME:-$HOME/.local/share}/vulknogg-server"
mkdir -p "$data"
db="sqlite:$data/scores.db"
for a in "$@"; do [ "$a" = "--db" ] && db=""; done
echo "The game's page and its scores: http://${listen}/ (Ctrl+C stops the server)"
exec ./build/server/vulknogg-server --listen "$listen" --web build/web ${db:+--db "$db"} "$@"
