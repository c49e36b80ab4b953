#!/usr/bin/env bash
# Start-up time (process start until the main window has been exposed and painted, then a
# normal exit) and peak resident memory of the game against a bare Qt window with a menu bar
# and a table, run alternately under an Xvfb of their own. Prints the medians side by side.
# Usage: run_startup_bench.sh BUILD_DIR [RUNS]   (BUILD_DIR configured with -DVTL_BUILD_BENCH=ON;
# RUNS defaults to 40: on a busy 2-core machine 20 runs can leave the time median noisy)
set -euo pipefail
# shellcheck source=tests/e2e/xlib.sh
source "$(dirname "$0")/../../tests/e2e/xlib.sh"
# shellcheck source=tests/support/scratch_env.sh
source "$(dirname "$0")/../../tests/support/scratch_env.sh"

build=$(cd "${1:?usage: run_startup_bench.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-40}
game="$build/src/vantoli"
bare="$build/bench/vtl_bare_window"
for p in "$game" "$bare"; do
  [ -x "$p" ] || { echo "startup bench: missing $p (build targets vantoli and vtl_bare_window)" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "startup bench: /usr/bin/time is missing (package time)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vtl-startup.XXXXXX")
cleanup() {
  xlib_stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# The person's options (a kept game resumed, say) would change what is measured, and a run
# would change them.
scratch_env "$work/env"

# A display of our own: the first of 90..99 without a socket or lock file.
xlib_start_xvfb "$work" 1024x768x24 {90..99} ||
  { echo "startup bench: no Xvfb on a free display of 90..99" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb VTL_EXIT_WHEN_SHOWN=1

# Each program runs in its own current folder, so the game's Vtl.ini stays out of the repo.
mkdir "$work/game" "$work/bare"

# One run: appends "microseconds kilobytes" to $work/<name>.txt.
run_once() {
  local name=$1 prog=$2 t0 t1 rc=0
  t0=$(date +%s%N)
  (cd "$work/$name" && /usr/bin/time -f %M -o "$work/rss" "$prog" >"$work/$name.log" 2>&1) || rc=$?
  t1=$(date +%s%N)
  if [ "$rc" -ne 0 ]; then
    echo "startup bench: $name exited with code $rc" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
  [ "${3:-}" = warmup ] && return 0
  echo "$(((t1 - t0) / 1000)) $(tail -n1 "$work/rss")" >>"$work/$name.txt"
}

# Warm-up: the first start fills the file system and font caches.
run_once game "$game" warmup
run_once bare "$bare" warmup
for i in $(seq "$runs"); do
  if [ $((i % 2)) -eq 1 ]; then
    run_once game "$game"
    run_once bare "$bare"
  else
    run_once bare "$bare"
    run_once game "$game"
  fi
done
[ -f "$work/game/Vtl.ini" ] || { echo "startup bench: the game wrote no Vtl.ini" >&2; exit 1; }

median() { # column file
  cut -d' ' -f"$1" "$2" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
gt=$(median 1 "$work/game.txt") bt=$(median 1 "$work/bare.txt")
gm=$(median 2 "$work/game.txt") bm=$(median 2 "$work/bare.txt")

echo "Start-up benchmark: $runs runs each, alternating, medians, Xvfb $DISPLAY"
awk -v gt="$gt" -v bt="$bt" -v gm="$gm" -v bm="$bm" 'BEGIN {
  printf "%-26s %12s %12s %8s %8s\n", "", "vantoli", "bare Qt", "ratio", "target"
  rt = gt / bt; rm = gm / bm
  printf "%-26s %9.1f ms %9.1f ms %8.2f %8s  %s\n", "start-up to window shown", gt / 1000, bt / 1000, rt, "<= 1.25", (rt <= 1.25 ? "met" : "MISSED")
  printf "%-26s %8.1f MiB %8.1f MiB %8.2f %8s  %s\n", "peak resident memory", gm / 1024, bm / 1024, rm, "<= 1.25", (rm <= 1.25 ? "met" : "MISSED")
}'
