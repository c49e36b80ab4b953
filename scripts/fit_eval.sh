#!/usr/bin/env bash
# Rebuilds the late-game evaluation's weights, src/search/late_weights.inc, from seeded games
# scored by the solver: scripts/fit_eval.sh [GAMES] [THREADS] (defaults 1000 and 2, a few
# minutes on two cores). The same arguments give the same table.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tools"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_TOOLS=ON -DVTL_BUILD_UI=OFF \
  -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target fit_late_eval
"$build/tools/train/fit_late_eval" "${1:-1000}" "${2:-2}" >"$root/src/search/late_weights.inc.new"
mv "$root/src/search/late_weights.inc.new" "$root/src/search/late_weights.inc"
