#!/usr/bin/env bash
# Builds the Debian package of the game and its commands in a Release build under /usr, and
# prints its path: install it with `sudo apt install ./vantoli_1.0_amd64.deb`, remove it with
# `sudo apt remove vantoli`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run
command -v dpkg-shlibdeps >/dev/null || {
  echo "dpkg-shlibdeps is missing: sudo apt install dpkg-dev" >&2
  exit 1
}
build="$root/build/package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/vantoli_*.deb
