#!/usr/bin/env bash
# vantoli-solve's argument and file errors: each case is refused before any position is
# solved, with its message and exit status 2.
# Usage: solve_usage_test.sh PATH_TO_VANTOLI_SOLVE
set -uo pipefail

prog=${1:?usage: solve_usage_test.sh PATH_TO_VANTOLI_SOLVE}
failed=0
work=$(mktemp -d "${TMPDIR:-/tmp}/vtl-solve.XXXXXX")
trap 'rm -rf "$work"' EXIT

# expect STATUS PATTERN ARGS...: the program's status and a line of what it printed.
expect() {
  local status=$1 pattern=$2
  shift 2
  local err rc
  err=$("$prog" "$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$status" ] || ! grep -qE -- "$pattern" <<<"$err"; then
    echo "FAILED: vantoli-solve $* gave status $rc (wanted $status) and:" >&2
    echo "$err" | head -3 >&2
    failed=1
  fi
}

# The largest table is accepted; the file is what is missing then.
expect 2 '^vantoli-solve: no file$' --table 65536
# Sizes whose bytes would overflow, or that no machine holds, are refused by name.
expect 2 "^vantoli-solve: --table takes 1 to 65536, not '65537'$" --table 65537
expect 2 "^vantoli-solve: --table takes 1 to 65536, not '17592186044417'$" \
  --bench --table 17592186044417
expect 2 "^vantoli-solve: --table takes 1 to 65536, not '99999999999999999999999'$" \
  --table 99999999999999999999999 missing.obf
expect 2 "^vantoli-solve: --table takes 1 to 65536, not '-1'$" --table -1
expect 2 '^vantoli-solve: --table needs a value$' --table
expect 0 '--table MB +transposition table size, 1 to 65536' --help
# The other numbers, by the same rule.
expect 2 "^vantoli-solve: --threads takes 1 to 256, not '0'$" --threads 0 missing.obf
expect 2 "^vantoli-solve: --threads takes 1 to 256, not '2x'$" --threads 2x missing.obf
expect 2 "^vantoli-solve: --first takes 0 to 1000000000, not ' 3'$" --first ' 3' missing.obf
expect 2 "^vantoli-solve: --number-from takes 0 to 1000000000, not '99999999999999999999999'$" \
  --number-from 99999999999999999999999 missing.obf

# Files. The name numbers the first position: a number past the largest is refused, unless
# --number-from makes it unneeded.
huge="$work/x-99999999999999999999999-1.obf"
: >"$huge"
expect 2 "^vantoli-solve: $huge: the name numbers the first position 99999999999999999999999, \
more than 1000000000: give --number-from$" "$huge"
expect 0 '^total: 0 positions' --number-from 1 --table 1 "$huge"
expect 2 "^vantoli-solve: cannot open $work/missing.obf$" "$work/missing.obf"
expect 2 "^vantoli-solve: $work is a directory$" "$work"
# A line without end is refused at the bound, not read into memory.
head -c 2000000 /dev/zero >"$work/zeros.obf"
expect 2 "^vantoli-solve: $work/zeros.obf:1: the line is longer than 1048576 bytes$" \
  "$work/zeros.obf"
{ echo '% a comment'; head -c 1048577 /dev/zero | tr '\0' x; } >"$work/long.obf"
expect 2 "^vantoli-solve: $work/long.obf:2: the line is longer than 1048576 bytes$" \
  "$work/long.obf"
exit "$failed"
