#!/usr/bin/env bash
# Builds vantoli-gtp in Release and plays it against gtp-rhino from every opening in
# bench/openings.txt, each with both colours, then prints the score.
# Usage: match.sh [--level L] [--rhino-level K] [--count N] [-- more vantoli-gtp options]
#   defaults: level 4 against gtp-rhino -l 3, all openings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
level=4 rhino=3 count=0 extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level=$2; shift 2 ;;
    --rhino-level) rhino=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) sed -n '2,6p' "$0" >&2; exit 2 ;;
  esac
done
"$root/scripts/deps.sh" test
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVTL_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)" --target vantoli-gtp
exec python3 "$root/scripts/match.py" --count "$count" \
  --a "$root/build/release/src/vantoli-gtp --level $level ${extra[*]}" \
  --b "gtp-rhino -l $rhino"
