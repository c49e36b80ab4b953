#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build/asan and runs
# the whole test suite there, widget tests and the end-to-end run included. Any report fails.
# Usage: scripts/sanitize.sh [extra ctest arguments]
#        scripts/sanitize.sh build-only
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/asan"
jobs=${VTL_JOBS:-2}
# shellcheck source=scripts/test_build.sh
source "$root/scripts/test_build.sh"

# -O1: the instrumented code takes twice as long to compile at -O2 (a widget test 27 s against
# 56 s), the checks are the same, and the suite mostly waits rather than computes.
cmake -S "$root" -B "$build" -DVTL_SANITIZE=ON "${test_build_args[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
  -DVTL_BUILD_UI=ON -DVTL_BUILD_TESTS=ON -DVTL_BUILD_BENCH=OFF -DVTL_FUZZ=OFF >/dev/null
cmake --build "$build" -j"$jobs"
[ "${1:-}" = build-only ] && exit 0

# halt_on_error and abort_on_error turn the first report into a failed test; the leak check
# runs at every exit. The suppressions cover leaks inside the system libraries only.
supp="$root/tools/sanitizers"
asan=halt_on_error=1:abort_on_error=1:detect_leaks=1:print_stacktrace=1
export ASAN_OPTIONS="$asan:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:report_error_type=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"

# The package test packs the build's programs; the sanitizers have nothing to add to it.
ctest --test-dir "$build" --output-on-failure -j"$jobs" -E '^debian_package$' "$@"
