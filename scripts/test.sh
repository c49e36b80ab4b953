#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite through CTest (core, widget
# and end-to-end tests), the thinking thread's tests under ThreadSanitizer, the same suite under
# the address and undefined-behaviour sanitizers, then short fuzz runs of the parsers of
# outside input.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
jobs=$(nproc)

cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/test" -j"$jobs"
ctest --test-dir "$root/build/test" --output-on-failure -j"$jobs"

echo "== the thinking thread's tests under ThreadSanitizer"
"$root/scripts/tsan.sh"

echo "== the same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/sanitize.sh"

echo "== fuzzing (20 seconds per target)"
"$root/scripts/fuzz.sh" seconds 20
