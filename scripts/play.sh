#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
# "Vtl.ini" is read from and written to the folder you start it in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)" --target vantoli
exec "$root/build/release/src/vantoli" "$@"
