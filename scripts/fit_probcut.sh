#!/usr/bin/env bash
# Refits the spread of the selective search's prediction for both evaluations and rewrites
# src/search/probcut_fit.inc: scripts/fit_probcut.sh [fit_probcut options]. The defaults (80 games,
# depths to 10) take about 10 minutes on one core. Rebuild afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tools"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_TOOLS=ON -DVTL_BUILD_UI=OFF \
  -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target fit_probcut
out="$root/src/search/probcut_fit.inc"
{
  echo "// Written by scripts/fit_probcut.sh (tools/train/fit_probcut); do not edit."
  for model in fitted patterns; do
    "$build/tools/train/fit_probcut" --model "$model" "$@"
  done
} > "$out.new"
mv "$out.new" "$out"
