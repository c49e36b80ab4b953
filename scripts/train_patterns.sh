#!/usr/bin/env bash
# Rebuilds the pattern evaluation's weights, data/patterns.vtlw, which the build puts inside
# the program: scripts/train_patterns.sh [train_patterns options]. The defaults (80000 games on
# two threads, labelled by depth-6 searches and exactly from 16 empties) take about an hour on
# two cores. The committed table is a third round, each round labelled by searches of the
# previous one's table (about 75 minutes on one core in all):
#   scripts/train_patterns.sh --games 5000 --threads 1 &&
#     scripts/train_patterns.sh --games 8000 --threads 1 --label-weights data/patterns.vtlw &&
#     scripts/train_patterns.sh --games 20000 --threads 1 --label-weights data/patterns.vtlw \
#       --seed 0x5EED2026
# With one thread the same options give the same table; more threads hand games out as they
# come, and a search's table then holds other games' positions, which can move a label
# slightly. Rebuild afterwards for the program to carry the new table.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tools"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_TOOLS=ON -DVTL_BUILD_UI=OFF \
  -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target train_patterns
threads=()
[[ " $* " == *" --threads "* ]] || threads=(--threads 2)
"$build/tools/train/train_patterns" "${threads[@]}" "$@" --out "$root/data/patterns.vtlw.new"
mv "$root/data/patterns.vtlw.new" "$root/data/patterns.vtlw"
