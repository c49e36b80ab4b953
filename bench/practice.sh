#!/usr/bin/env bash
# Times vantoli-practice's import of one player's mistakes from games that vantoli-gtp plays
# against itself (bench/practice_games.py), into a scratch exercises file.
# Usage: bench/practice.sh [BUILD_DIR] [GAMES]   (default build/release, 100 games)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
games=${2:-100}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$here/practice_games.py" "$build/src/vantoli-gtp" "$tmp/games.ggf" --games "$games"
echo "$(grep -c . "$tmp/games.ggf") games; load: $(cut -d' ' -f1-3 /proc/loadavg)"
TIMEFORMAT='%R s wall-clock, %U s user, %S s system'
time "$build/src/vantoli-practice" --file "$tmp/exercises.txt" import --player alice "$tmp/games.ggf"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
