#!/usr/bin/env bash
# Builds the thinking thread's and the threaded searches' tests with ThreadSanitizer in
# build/tsan (the strong player's library and those tests only, no windows) and runs them.
# Any report fails.
# Usage: scripts/tsan.sh [extra GoogleTest arguments]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tsan"
jobs=${VTL_JOBS:-2}
# shellcheck source=scripts/test_build.sh
source "$root/scripts/test_build.sh"

cmake -S "$root" -B "$build" -DVTL_TSAN=ON "${test_build_args[@]}" \
  -DVTL_BUILD_UI=OFF -DVTL_BUILD_TESTS=ON -DVTL_BUILD_BENCH=OFF -DVTL_FUZZ=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target vtl_worker_tests

export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1"
"$build/tests/vtl_worker_tests" "$@"
