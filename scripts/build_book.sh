#!/usr/bin/env bash
# Grows the opening book, data/book.vtlb, which the build puts inside the program:
# scripts/build_book.sh [vantoli-book-build options]. The defaults run for two hours on two
# threads with depth-16 selective searches (about 4 s a step, 8 s a position, on this
# machine): 90 minutes of the lines losing up to 2 discs in all against the best, out to 24
# plies, then 30 minutes along the best lines alone, so that a line made best by one leaf
# valued too high is followed deeper until its value falls. The book is written every five
# minutes and at the end of each part: an interrupted run (Ctrl-C) keeps what it has, and
# running the script again grows the same book further. Options given here apply to both
# parts. Rebuild afterwards for the program to carry it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tools"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_TOOLS=ON -DVTL_BUILD_UI=OFF \
  -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target vantoli-book-build
# The builder ends cleanly on Ctrl-C; the second part must not start after it.
stopped=
trap 'stopped=1' INT TERM
for part in "--width 2 --seconds 5400" "--width 0 --seconds 1800"; do
  # shellcheck disable=SC2086 # the part's options are words
  "$build/tools/book/vantoli-book-build" --book "$root/data/book.vtlb" --depth 16 --plies 24 \
    --threads 2 --save-every 300 $part "$@"
  [[ -z $stopped ]] || break
done
