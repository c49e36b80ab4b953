#!/usr/bin/env bash
# Builds vantoli-solve in Release and solves FForum problems 40-49 (20 to 26 empties) on one
# thread, or on as many as the second argument asks: per problem its time and nodes per
# second, then the total.
# Usage: bench/endgame.sh [BUILD_DIR] [THREADS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build/bench}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_BENCH=ON \
  -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target vantoli-solve
# The times printed are wall-clock; `time` adds the processor time, which is the fairer
# figure on a busy machine.
time "$build/src/vantoli-solve" "$root/data/endgame/fforum-40-59.obf" --first 10 \
  --threads "${2:-1}"
