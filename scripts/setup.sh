#!/usr/bin/env bash
# Installs the Debian packages one purpose needs (skips the install when all are present):
#   ./scripts/setup.sh play          building the release preset and playing it in a window
#   ./scripts/setup.sh web           the same, and the web preset's toolchain
#   ./scripts/setup.sh server        the same, and the score server's libraries (scripts/serve.sh)
#   ./scripts/setup.sh test          everything the test preset and its tests use (play's and web's too)
#   ./scripts/setup.sh               the same as test
#   ./scripts/setup.sh --list NAME   prints what NAME would install, and installs nothing
set -euo pipefail
cd "$(dirname "$0")/.."

# One list per purpose. A new purpose gets its own list and a line in `purposes` below.
for_play=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev zlib1g-dev
      libfontconfig-dev fonts-dejavu-core
      libcurl4-openssl-dev)                  # the game's posts to a score server
for_server=(libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev)
for_web=(emscripten python3)
for_test=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
      xvfb xauth x11-utils openbox xdotool   # real windows, under a window manager, with real key presses
      chromium fonttools                     # the web build played in a browser
      dpkg-dev lintian appstream             # the package, its computed Depends and its lint
      postgresql)                            # the score server's tests on a cluster of their own
# The browser test's driver runs on node and npm; a node that came from elsewhere is kept.
command -v node >/dev/null || for_test+=(nodejs)
command -v npm >/dev/null || for_test+=(npm)

# The lists each purpose installs, in order.
purposes() {
  case "$1" in
    play) echo for_play ;;
    web) echo for_play for_web ;;
    server) echo for_play for_web for_server ;;
    test) echo for_play for_web for_server for_test ;;
    *) return 1 ;;
  esac
}

list_only=0
if [ "${1:-}" = "--list" ]; then
  list_only=1
  shift
fi
purpose="${1:-test}"
if ! lists=$(purposes "$purpose"); then
  echo "usage: $0 [--list] play|web|server|test" >&2
  exit 2
fi
packages=()
for l in $lists; do
  declare -n list="$l"
  packages+=("${list[@]}")
  unset -n list
done
if [ "$list_only" -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
if [ "$purpose" = test ] && [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
