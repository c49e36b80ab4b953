#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each on a scratch copy of its seed corpus.
#   scripts/fuzz.sh runs 30000      each target stops after 30000 inputs
#   scripts/fuzz.sh seconds 3600    each target runs for an hour
#   scripts/fuzz.sh build           builds the targets only
# A crashing input is kept in build/fuzz-clang/fuzz-findings/<target>/ and the script exits 1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  echo "usage: $0 runs N | seconds N | build" >&2
  exit 2
}
bound=
if [ "$*" != build ]; then
  [ $# -eq 2 ] || usage
  case "$1" in
    runs) bound="-runs=$2" ;;
    seconds) bound="-max_total_time=$2" ;;
    *) usage ;;
  esac
  [[ "$2" =~ ^[0-9]+$ ]] || usage
fi

if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ is not installed: no fuzzing (scripts/deps.sh test installs clang)" >&2
  exit 1
fi

build="$root/build/fuzz-clang"
# The libraries under test need the coverage instrumentation too, or libFuzzer sees only the
# target's own file; -no-link keeps libFuzzer's main() out of everything but the targets.
# shellcheck source=scripts/test_build.sh
source "$root/scripts/test_build.sh"
CXX=clang++ cmake -S "$root" -B "$build" -DVTL_FUZZ=ON -DVTL_BUILD_UI=OFF -DVTL_BUILD_TESTS=ON \
  "${test_build_args[@]}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
  >/dev/null

targets=()
for src in "$root"/fuzz/*_fuzz.cpp; do
  [ -e "$src" ] && targets+=("$(basename "$src" .cpp)")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $root/fuzz" >&2; exit 1; }
cmake --build "$build" -j2 --target "${targets[@]}"
[ -n "$bound" ] || exit 0

status=0
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  work="$build/fuzz-work/$target"
  findings="$build/fuzz-findings/$target"
  rm -rf "$work"
  mkdir -p "$work" "$findings"
  # The fuzzer adds inputs to its corpus folder: keep the seeds in the repository unchanged.
  [ -d "$root/fuzz/corpus/$name" ] && cp -R "$root/fuzz/corpus/$name/." "$work/"
  echo "== $target ($bound)"
  if ! "$root/tests/support/with_scratch_env.sh" "$build/fuzz/$target" "$bound" -artifact_prefix="$findings/" -print_final_stats=1 \
      "$work" >"$build/fuzz-work/$target.log" 2>&1; then
    tail -n 40 "$build/fuzz-work/$target.log" >&2
    echo "!! $target failed; input kept in $findings/ (log: $build/fuzz-work/$target.log)" >&2
    status=1
  else
    grep -E '^(stat::number_of_executed_units|Done)' "$build/fuzz-work/$target.log" || true
  fi
done
exit $status
