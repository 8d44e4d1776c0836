#!/usr/bin/env bash
# The README's two commands on a fresh Debian machine, played out with stand-ins for apt-get, dpkg-query
# (nothing is installed), sudo, cmake, ctest and npm that only write down what they were asked: playing
# installs what building and playing need and no test or web tool; the test command installs the rest.
set -euo pipefail
source_dir="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "setup test: $*"
  exit 1
}

mkdir -p "$dir/bin" "$dir/repo/scripts" "$dir/repo/tests/web" "$dir/repo/build/release"
cp "$source_dir"/scripts/*.sh "$dir/repo/scripts/"
stand_in() {  # NAME BODY
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$dir/bin/$1"
  chmod +x "$dir/bin/$1"
}
stand_in dpkg-query 'exit 1'
stand_in apt-get "echo \"\$*\" >>'$dir/apt.log'"
stand_in sudo 'exec "$@"'
stand_in cmake 'exit 0'
stand_in ctest 'exit 0'
stand_in npm "echo \"\$*\" >>'$dir/npm.log'"
stand_in python3 'exit 0'
printf '#!/bin/sh\nexit 0\n' >"$dir/repo/build/release/vulknogg"
chmod +x "$dir/repo/build/release/vulknogg"
export PATH="$dir/bin:$PATH"

installed() { grep '^install' "$dir/apt.log" | tr ' ' '\n' | grep -v '^-' | sort -u; }
test_and_web_tools=(emscripten chromium clang libclang-rt-14-dev libgtest-dev libbenchmark-dev lintian openbox
                    xvfb xdotool fonttools postgresql libpqxx-dev libcpp-httplib-dev)

"$dir/repo/scripts/play.sh" >/dev/null || fail "play.sh failed"
played=$(installed)
for p in cmake g++ libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core; do
  grep -qx "$p" <<<"$played" || fail "play.sh does not install $p"
done
for p in "${test_and_web_tools[@]}" nodejs npm; do
  ! grep -qx "$p" <<<"$played" || fail "play.sh installs $p, which only the tests or the web build need"
done
[ ! -e "$dir/npm.log" ] || fail "play.sh installs npm packages"

rm -f "$dir/apt.log"
"$dir/repo/scripts/test.sh" >/dev/null || fail "test.sh failed"
tested=$(installed)
for p in cmake libsdl2-dev "${test_and_web_tools[@]}" x11-utils dpkg-dev appstream; do
  grep -qx "$p" <<<"$tested" || fail "test.sh does not install $p"
done
grep -q '^ci' "$dir/npm.log" || fail "test.sh does not install the browser test's npm packages"

rm -f "$dir/apt.log"
"$dir/repo/scripts/play-web.sh" --build-only >/dev/null || fail "play-web.sh failed"
webbed=$(installed)
grep -qx emscripten <<<"$webbed" || fail "play-web.sh does not install emscripten"
! grep -qx chromium <<<"$webbed" || fail "play-web.sh installs the test's browser"
echo "setup scripts: ok"
