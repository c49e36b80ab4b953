#!/usr/bin/env bash
# vantoli-solve's argument and file errors: each case is refused before any position is
# solved, with its message and exit status 2. Then its output on three FForum problems: the best
# line after pv, every move's value with --all-moves checked against the file, and a progress
# line on standard error only when that is a terminal.
# Usage: solve_usage_test.sh PATH_TO_VANTOLI_SOLVE
set -uo pipefail

prog=${1:?usage: solve_usage_test.sh PATH_TO_VANTOLI_SOLVE}
data=$(cd "$(dirname "$0")/../../../data/endgame" && pwd)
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

head -3 "$data/fforum-1-19.obf" >"$work/three.obf"
# check_lines OUTPUT ALL: each problem's line against its board and listed moves: the move
# leads the best line, whose squares were empty and are played once each, no more of them than
# empties; with ALL, the tokens before pv are the file's moves and scores, best first.
check_lines() {
  awk -v all="$2" -v file="$work/three.obf" '
    function fail(msg) { print "FAILED: " msg > "/dev/stderr"; bad = 1 }
    BEGIN {
      while ((getline l < file) > 0) {
        n++; board[n] = substr(l, 1, 64)
        listed[n] = ""
        for (k = split(substr(l, 68), t, "; *"); k > 0; k--) if (t[k] ~ /:/) listed[n] = listed[n] " " tolower(t[k])
      }
    }
    /^ *[0-9]+ / {
      p = $1; pv = 0
      for (i = 1; i <= NF; i++) if ($i == "pv") pv = i
      if (!pv) { fail("no pv on line " p ": " $0); next }
      if ($(pv + 1) != $4) fail("line " p ": pv starts " $(pv + 1) ", the move is " $4)
      delete seen; placed = 0
      for (i = pv + 1; i <= NF; i++) {
        if ($i == "pass") continue
        sq = (substr($i, 2, 1) - 1) * 8 + index("abcdefgh", substr($i, 1, 1))
        if (substr(board[p], sq, 1) != "-" || seen[sq]++) fail("line " p ": " $i " is not free")
        placed++
      }
      if (placed > $2) fail("line " p ": " placed " placements on " $2 " empties")
      if (all) {
        got = ""; last = 99
        for (i = 8; i < pv; i++) {
          got = got " " $i
          v = substr($i, 4) + 0
          if (v > last) fail("line " p ": " $i " after a lower value")
          last = v
        }
        # The same tokens, each once: as many, and each of ours among the listed.
        same = split(got, x, " ") == split(listed[p], y, " ")
        for (i = 8; i < pv; i++) if (index(listed[p] " ", " " $i " ") == 0) same = 0
        if (!same) fail("line " p ": values" got ", listed" listed[p])
      }
      lines++
    }
    END { if (lines != 3) fail(lines " problem lines"); exit bad }' <<<"$1" || failed=1
}
for all in 0 1; do
  args=("$work/three.obf" --threads 1)
  [ "$all" = 1 ] && args+=(--all-moves)
  out=$("$prog" "${args[@]}" 2>"$work/err")
  rc=$?
  [ "$rc" -eq 0 ] || { echo "FAILED: ${args[*]} gave status $rc" >&2; failed=1; }
  [ -s "$work/err" ] && { echo "FAILED: ${args[*]} wrote on standard error:" >&2; cat "$work/err" >&2; failed=1; }
  check_lines "$out" "$all"
done

# A listed value that is not the move's: only the values of every move find it.
sed '1s/H1:+12/H1:+14/' "$work/three.obf" >"$work/wrong.obf"
expect 1 '^ +1 +14 +\+18 +g8 .* WRONG h1, listed 14 g8:\+18 ' "$work/wrong.obf" --all-moves --threads 1
expect 0 'total: 3 positions, .* 0 wrong$' "$work/wrong.obf" --threads 1

# On a terminal, standard error tells how each solve goes, and wipes it before the result.
if script -qec true /dev/null >/dev/null 2>&1; then
  tty=$(script -qec "'$prog' '$work/three.obf' --threads 1 --all-moves" /dev/null | tr -d '\r')
  grep -qF $'\e[K#1: ' <<<"$tty" || { echo "FAILED: no progress on a terminal: $tty" >&2; failed=1; }
  grep -qE $'\e\\[K +1 +14 ' <<<"$tty" || { echo "FAILED: the result not after the wipe: $tty" >&2; failed=1; }
fi
exit "$failed"
