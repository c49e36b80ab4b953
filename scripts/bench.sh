#!/usr/bin/env bash
# Builds in Release and runs every benchmark: the engine, the review of a game, the record
# file, GGF games and the game list, the game through the real widgets, and start-up against a
# bare Qt window under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" bench
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_BENCH=ON \
  -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"

reps=(--benchmark_repetitions=10 --benchmark_report_aggregates_only=true)
echo "== engine"
"$build/bench/engine_bench" "${reps[@]}"
echo "== strong player: bitboard perft, level answer times"
"$build/bench/ai_bench"
echo "== the review of a 60-move game"
"$root/bench/review.sh" "$build"
echo "== record file"
"$build/bench/recordfile_bench"
"$build/bench/recordfile_bench" --peak-load
echo "== GGF games"
"$build/bench/ggf_bench"
echo "== the game list on generated files of games: reading time and peak memory"
"$root/bench/gamelist_files.sh" "$build"
QT_QPA_PLATFORM=offscreen "$build/bench/ui_gamelist_bench"
echo "== through the real widgets (offscreen)"
QT_QPA_PLATFORM=offscreen "$build/bench/ui_game_bench" "${reps[@]}"
echo "== start-up"
"$root/bench/startup/run_startup_bench.sh" "$build"
