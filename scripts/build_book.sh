#!/usr/bin/env bash
# Grows the opening book, data/book.vtlb, which the build puts inside the program:
# scripts/build_book.sh [vantoli-book-build options]. The defaults run for two hours on two
# threads: depth-16 selective searches (about 4 s a step, 8 s a position, on this machine),
# lines losing up to 2 discs in all against the best, out to 24 plies. The book is written
# every five minutes and at the end: an interrupted run (Ctrl-C) keeps what it has, and running
# the script again grows the same book further. Rebuild afterwards for the program to carry it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tools"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_TOOLS=ON -DVTL_BUILD_UI=OFF \
  -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target vantoli-book-build
"$build/tools/book/vantoli-book-build" --book "$root/data/book.vtlb" --depth 16 --width 2 \
  --plies 24 --threads 2 --seconds 7200 --save-every 300 "$@"
