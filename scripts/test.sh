#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the suite through CTest (core, widget
# and end-to-end tests), the thinking thread's tests under ThreadSanitizer, the same suite under
# the address and undefined-behaviour sanitizers, then short fuzz runs of the parsers of
# outside input.
#
# The suite spends most of its time waiting (the widgets' timers, the end-to-end scripts one at
# a time on their Xvfb), so the sanitizer and fuzz builds take the cores meanwhile; likewise the
# fuzz runs go beside the sanitizer suite. Each background step's output is printed when it
# ends, and every step runs even after one fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
jobs=$(nproc)
# shellcheck source=scripts/test_build.sh
source "$root/scripts/test_build.sh"
logs="$root/build/test-logs"
mkdir -p "$logs"

failed=()
# Runs a step, records its failure and goes on.
step() {
  local name=$1
  shift
  "$@" || failed+=("$name")
}
# Waits for a background step and prints its output.
finish() {
  local name=$1 pid=$2 log=$3
  local rc=0
  wait "$pid" || rc=$?
  echo "== $name (output of the run beside the builds)"
  cat "$log"
  [ "$rc" -eq 0 ] || failed+=("$name")
}

cmake -S "$root" -B "$root/build/test" "${test_build_args[@]}" >/dev/null
cmake --build "$root/build/test" -j"$jobs"

# A failed test gets one more run: the end-to-end scripts' timing under a loaded machine has
# failed once in many runs (see the note in tests/e2e/strong_e2e.sh); a real fault fails twice.
ctest --test-dir "$root/build/test" --output-on-failure -j"$jobs" --repeat until-pass:2 \
  >"$logs/suite.log" 2>&1 &
suite=$!

echo "== the thinking thread's tests under ThreadSanitizer"
step tsan "$root/scripts/tsan.sh"
echo "== the sanitizer and fuzz builds"
step sanitize-build "$root/scripts/sanitize.sh" build-only
step fuzz-build "$root/scripts/fuzz.sh" build
finish suite $suite "$logs/suite.log"

"$root/scripts/fuzz.sh" seconds 10 >"$logs/fuzz.log" 2>&1 &
fuzz=$!
echo "== the same suite under AddressSanitizer and UndefinedBehaviorSanitizer"
step sanitize "$root/scripts/sanitize.sh"
finish "fuzzing (10 seconds per target)" $fuzz "$logs/fuzz.log"

if [ ${#failed[@]} -gt 0 ]; then
  echo "!! failed: ${failed[*]}" >&2
  exit 1
fi
echo "== all passed"
