#!/usr/bin/env bash
# The reading time and peak memory of the game list on generated GGF files, each opened in the
# game list as the program opens it (offscreen, bench/gamelist_file.cpp): 100,000 games of 87 MB,
# and 100 MB of tiny games, one move each and empty ("(;;)"), past the limit of a million games.
# With --limits, also the largest files accepted: a million tiny games, and 255 MB of games.
# Not a timed test: it prints the figures for the README's benchmarks.
# Usage: bench/gamelist_files.sh [--limits] [--runs N] [BUILD]
#   BUILD: the build folder holding bench/vtl_gamelist_file (default build/bench, as
#   scripts/bench.sh builds it with -DVTL_BUILD_BENCH=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
limits=0
runs=1
build="$root/build/bench"
while [ $# -gt 0 ]; do
  case "$1" in
    --limits) limits=1 ;;
    --runs) runs=$2; shift ;;
    *) build=$1 ;;
  esac
  shift
done
program="$build/bench/vtl_gamelist_file"
[ -x "$program" ] || { echo "no $program: build with -DVTL_BUILD_BENCH=ON" >&2; exit 1; }

# The files are made in a scratch folder and removed at the end: nothing big is committed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make() { python3 "$root/bench/make_ggf_files.py" "$@" 2>/dev/null; }
make normal "$work/normal-100k.ggf"
make tiny "$work/tiny-100MB.ggf"
make tiny "$work/empty-100MB.ggf" --form '(;;)'
files=(normal-100k tiny-100MB empty-100MB)
if [ "$limits" = 1 ]; then
  make tiny "$work/tiny-1M-games.ggf" --bytes 31000000
  make normal "$work/normal-255MB.ggf" --games 306000
  files+=(tiny-1M-games normal-255MB)
fi

for name in "${files[@]}"; do
  echo "== $name.ggf: $(stat -c %s "$work/$name.ggf") bytes"
  for _ in $(seq "$runs"); do
    # The program's own figures, then the whole process's as /usr/bin/time sees it.
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" /usr/bin/time -f "   process: %e s, %M KB at the peak" \
      "$program" "$work/$name.ggf" 2>&1 | sed "s|$work/||"
  done
done
