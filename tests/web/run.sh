#!/usr/bin/env bash
# The browser test: builds the web preset, then plays it in headless Chromium (tests/web/browser_test.mjs),
# compares one scripted run and the idle board's picture with the native program when one is given, and
# plays the page served by vulknogg-server against it when the server is given
# (tests/web/score_server_page.mjs).
#   tests/web/run.sh SOURCE_DIR [NATIVE_BINARY [SERVER_BINARY]]
# Exits 77 (a skipped test) with one line when no browser or no Emscripten can be had.
set -euo pipefail
src="$(cd "$1" && pwd)"
native="${2:-}"
server="${3:-}"
cd "$src"
if ! command -v em++ >/dev/null || ! command -v chromium >/dev/null || ! command -v node >/dev/null; then
  echo "SKIPPED: the browser test needs em++, chromium and node (./scripts/setup.sh installs them)"
  exit 77
fi
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
cmake --preset web >/dev/null
cmake --build --preset web -j6
node tests/web/browser_test.mjs build/web build/web
if [ -n "$native" ] && [ -x "$native" ]; then
  node tests/web/compare_native.mjs build/web "$native"
fi
if [ -n "$server" ] && [ -x "$server" ]; then
  node tests/web/score_server_page.mjs build/web "$server"
fi
