#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (skips the install when all are present).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libfontconfig-dev fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xauth
          clang libclang-rt-14-dev emscripten chromium fonttools
          libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev libcurl4-openssl-dev postgresql)
# The web build's test runs on node and npm; a node that came from elsewhere is kept.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
# The browser test's driver, pinned by tests/web/package-lock.json.
if [ ! -d "$(dirname "$0")/../tests/web/node_modules/playwright-core" ]; then
  (cd "$(dirname "$0")/../tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
