#!/usr/bin/env bash
# Builds vantoli-gtp in Release and plays it against gtp-rhino from every opening in
# bench/openings.txt, each with both colours, then prints the score.
# Usage: match.sh [--level L] [--rhino-level K] [--count N] [-- more vantoli-gtp options]
#   defaults: level 4 against gtp-rhino -l 3, all openings. VTL_BUILD_DIR chooses the build
#   folder (default build/release, the one play.sh uses).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
level=4 rhino=3 count=0 extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level=$2; shift 2 ;;
    --rhino-level) rhino=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) sed -n '2,7p' "$0" >&2; exit 2 ;;
  esac
done
build=${VTL_BUILD_DIR:-$root/build/release}
"$root/scripts/deps.sh" test
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target vantoli-gtp
exec python3 "$root/scripts/match.py" --count "$count" \
  --a "$build/src/vantoli-gtp --level $level ${extra[*]}" \
  --b "gtp-rhino -l $rhino"
