#!/usr/bin/env bash
# Builds the web preset (build/web/vulknogg.html) and serves it on a local port, printing the address.
#   ./scripts/play-web.sh [--build-only] [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
port=8630
for a in "$@"; do
  case "$a" in
    --build-only) build_only=1 ;;
    *) port="$a" ;;
  esac
done
./scripts/setup.sh web
cmake --preset web
cmake --build --preset web
[ "$build_only" -eq 1 ] && exit 0
echo "VULKNOGG is served at http://localhost:${port}/vulknogg.html (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
