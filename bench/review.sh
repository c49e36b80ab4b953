#!/usr/bin/env bash
# Builds vantoli-review in Release and times its review of a fixed 60-move game
# (bench/review_game.txt, self-played by `vantoli-gtp --level 5 --depth 8` from f5d6c5, White
# winning by 2) several times: wall-clock and processor time of each run, then their medians.
# The review itself is the same every run.
# Usage: bench/review.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build/bench}"
runs="${2:-3}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_BENCH=ON \
  -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target vantoli-review

out=$(mktemp)
trap 'rm -f "$out"' EXIT
TIMEFORMAT='%R %U %S'
results=()
for ((i = 1; i <= runs; i++)); do
  t=$({ time "$build/src/vantoli-review" <"$root/bench/review_game.txt" >"$out"; } 2>&1)
  read -r wall user sys <<<"$t"
  cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%.2f", u + s}')
  results+=("$wall $cpu")
  echo "run $i: $wall s wall-clock, $cpu s processor"
done
tail -1 "$out"
median() { printf '%s\n' "${results[@]}" | cut -d' ' -f"$1" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
echo "median of $runs: $(median 1) s wall-clock, $(median 2) s processor (target: at most about 15 s)"
