#!/usr/bin/env bash
# The Debian package cpack makes from this build: lintian --pedantic finds no error in it, its Depends
# are computed with the least versions the program needs, and its AppStream listing is valid. Exits
# 77 (skipped) where lintian is not installed.
set -euo pipefail
build="$1"
command -v lintian >/dev/null || { echo "package lint skipped: no lintian"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "package lint: $*"
  exit 1
}
(cd "$dir" && cpack --config "$build/CPackConfig.cmake" -B "$dir" >"$dir/cpack.log" 2>&1) ||
  { cat "$dir/cpack.log"; fail "cpack failed"; }
deb=$(ls "$dir"/*.deb)
status=0
lintian --pedantic --display-info "$deb" >"$dir/lintian.txt" 2>&1 || status=$?
grep -v 'running with root privileges' "$dir/lintian.txt" || true
[ "$status" -eq 0 ] || fail "lintian failed ($status)"
! grep -q '^E:' "$dir/lintian.txt" || fail "lintian reports errors"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libfontconfig1; do
  [[ "$depends" == *"$lib (>= "* ]] || fail "no least version of $lib in the Depends"
done
[[ "$depends" == *fonts-dejavu-core* ]] || fail "the font is not in the Depends"

if command -v appstreamcli >/dev/null; then
  dpkg-deb -x "$deb" "$dir/root"
  appstreamcli validate --pedantic --no-net "$dir"/root/usr/share/metainfo/*.metainfo.xml || fail "AppStream listing"
fi
echo "package lint: ok"
