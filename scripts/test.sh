#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite through CTest (core, widget
# and end-to-end tests), the thinking thread's tests under ThreadSanitizer, the same suite under
# the address and undefined-behaviour sanitizers, then short fuzz runs of the parsers of
# outside input.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
jobs=$(nproc)
# shellcheck source=scripts/test_build.sh
source "$root/scripts/test_build.sh"

cmake -S "$root" -B "$root/build/test" "${test_build_args[@]}" >/dev/null
cmake --build "$root/build/test" -j"$jobs"
# A failed test gets one more run: the end-to-end scripts' timing under a loaded machine has
# failed once in many runs (see the note in tests/e2e/strong_e2e.sh); a real fault fails twice.
ctest --test-dir "$root/build/test" --output-on-failure -j"$jobs" --repeat until-pass:2

echo "== the thinking thread's tests under ThreadSanitizer"
"$root/scripts/tsan.sh"

echo "== the same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/sanitize.sh"

echo "== fuzzing (10 seconds per target)"
"$root/scripts/fuzz.sh" seconds 10
