#!/usr/bin/env bash
# vantoli-practice as a program: the import of a GGF file of three games with --player (its
# exercises are exactly the review's mistakes of that player, for the review is exact there),
# the list, values that vantoli-solve --all-moves agrees with, answers right and wrong and their
# schedule on a given day, a second import that merges, a damaged line, a link and bad
# arguments.
# Usage: practice_test.sh PATH_TO_VANTOLI_PRACTICE PATH_TO_VANTOLI_REVIEW PATH_TO_VANTOLI_SOLVE
set -uo pipefail

prog=${1:?usage: practice_test.sh PRACTICE REVIEW SOLVE}
review=${2:?usage: practice_test.sh PRACTICE REVIEW SOLVE}
solve=${3:?usage: practice_test.sh PRACTICE REVIEW SOLVE}
failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAILED: $*" >&2
  failed=1
}

# Three games from set-up starts at 16 to 18 empty squares, alice Black in the first, White in
# the second (which has a pass), absent from the third.
cat >"$tmp/games.ggf" <<'GGF'
(;GM[Othello]PC[test]DT[2026.01.01]PB[alice]PW[bob]BO[8 -******---**OO---OO**OOO-OO***OO-OOO*OOO--O*O*OO-OOO**-O-*****-- *]B[a4]W[a3]B[a8]W[a5]B[b6]W[g7]B[g2]W[h1]B[a6]W[a1]B[b2]W[a2]B[h2]W[g8]B[h8]W[a7];)
(;GM[Othello]PC[test]DT[2026.02.01]PB[bob]PW[alice]BO[8 -******---**OO---OO**OOO-OO***OO-OOO*OOO--O*O*OO--*O**-O-*****-- O]W[b2]B[a2]W[a3]B[b7]W[a7]B[a8]W[g7]B[g2]W[a1]B[g8]W[b6]B[a6]W[a5]B[a4]W[h8]B[PA]W[h2]B[h1];)
(;GM[Othello]PC[test]DT[2026.03.01]PB[carol]PW[dave]BO[8 -******---**OO---OO**OOO-OO***OO-OO**OOO--**O*OO-*OO**-O******-- O]W[b2]B[h2]W[b6]B[a6]W[g7]B[a5]W[h1]B[a1]W[g2]B[a2]W[a4]B[g8]W[a7]B[a3]W[h8];)
GGF
file="$tmp/data/exercises.txt"
day=20000
run() { "$prog" --file "$file" --today "$day" "$@"; }

# alice's mistakes by the review: her rows of game 1 (Black) and game 2 (White, with a pass).
want=0
for g in 1 2; do
  colour=$([ "$g" -eq 1 ] && echo B || echo W)
  colours=$(sed -n "${g}p" "$tmp/games.ggf" | grep -oE '[BW]\[[a-h][1-8]\]' | cut -c1 | paste -sd' ')
  n=$("$review" --game "$g" "$tmp/games.ggf" |
    awk -v colour="$colour" -v colours="$colours" '
      BEGIN { split(colours, c, " ") }
      $1 ~ /^[0-9]+$/ && NF == 8 && c[$1] == colour && $6 >= 4 { n++ } END { print n + 0 }')
  want=$((want + n))
done
[ "$want" -gt 0 ] || fail "the test's games hold no mistake of alice"

out=$(run import --player alice "$tmp/games.ggf" 2>"$tmp/err")
[ $? -eq 0 ] || fail "import failed: $out $(cat "$tmp/err")"
[ "$out" = "games 3 reviewed 2 exercises $want new $want total $want" ] ||
  fail "import gave '$out', wanted $want exercises of 2 games reviewed"
[ "$(head -1 "$file")" = "vantoli-exercises 1" ] || fail "the file's header: $(head -1 "$file")"

list=$(run list)
[ "$(wc -l <<<"$list")" -eq "$want" ] || fail "list gave: $list"
# Each line: number, the board string (64 squares and the side), played:value, best, moves,
# exact, box 0, due on the day of the import.
awk -v want="$want" '
  function fail(msg) { print "FAILED: " msg > "/dev/stderr"; bad = 1 }
  {
    if ($1 != NR || length($2) != 64 || $3 !~ /^[XO]$/ || $4 !~ /^[a-h][1-8]:[-+]?[0-9]+$/ ||
        $5 != "best" || $6 !~ /^([a-h][1-8]:[-+]?[0-9]+,?)+$/ || $7 != "exact" || $8 != "box" ||
        $9 != 0 || $10 != "due" || $11 != "2024-10-04")
      fail("list line " NR ": " $0)
    split($4, p, ":"); split($6, b, /[:,]/)
    if (b[2] - p[2] < 4) fail("list line " NR " loses less than 4: " $0)
  }
  END { exit bad }' <<<"$list" || failed=1
# alice moves first in both games: every exercise is hers, Black's in game 1, White's in 2.
grep -q ' X ' <<<"$list" && grep -q ' O ' <<<"$list" || fail "not both of alice's colours: $list"
[ "$(run due)" = "$want" ] || fail "due: $(run due), not $want"

# Every value of the first exercise is vantoli-solve's.
line=$(sed -n 2p "$file")
IFS=$'\t' read -r board played values _ <<<"$line"
printf '%s;\n' "$board" >"$tmp/one.obf"
solved=$("$solve" --all-moves --threads 1 "$tmp/one.obf" | awk '$1 == 1' | grep -oE '[a-h][1-8]:[-+]?[0-9]+' | sort)
mine=$(tr ' ' '\n' <<<"$values" | sed 's/x$//' | sort)
[ -n "$solved" ] && [ "$solved" = "$mine" ] || fail "the values '$mine' are not the solver's '$solved'"
grep -qvE '^[a-h][1-8]:[-+]?[0-9]+x$' < <(tr ' ' '\n' <<<"$values") && fail "a value not exact: $values"

# The best move is right, the move played wrong; each answer moves the schedule.
best=$(awk 'NR == 1 { split($6, b, /[:,]/); print b[1] }' <<<"$list")
out=$(run check 1 "${best^^}")
[ $? -eq 0 ] && grep -qE "^right: $best keeps [-+]?[0-9]+ \(exact\); the best line: $best( [a-h][1-8]| pass)*$" <<<"$out" ||
  fail "check 1 $best gave: $out"
grep -qx "box 1 due 2024-10-05" <<<"$out" || fail "after a right answer: $out"
out=$(run check 1 "$played")
grep -qE "^wrong: $played loses [0-9]+, [-+]?[0-9]+ against [-+]?[0-9]+ of [a-h1-8,]+ \(exact\): after $played (the reply|the game is over)" <<<"$out" ||
  fail "check 1 $played gave: $out"
grep -qx "box 0 due 2024-10-05" <<<"$out" || fail "after a wrong answer: $out"
[ "$(run due)" = "$((want - 1))" ] || fail "due after an answer: $(run due)"
[ "$(day=20001 run due)" = "$want" ] || fail "due the next day: $(day=20001 run due)"
awk -F'\t' 'NR == 2 && !($8 == 0 && $9 == 20001 && $10 == 1 && $11 == 1) { exit 1 }' "$file" ||
  fail "the schedule written: $(sed -n 2p "$file")"

# The same games again, both sides: alice's exercises merge and keep their schedule.
out=$(run import "$tmp/games.ggf")
[ $? -eq 0 ] && grep -qE "^games 3 reviewed 3 exercises [0-9]+ new [0-9]+ total [0-9]+$" <<<"$out" ||
  fail "the second import gave: $out"
read -r _ _ _ _ _ added _ fresh _ total <<<"$out"
[ "$total" -eq $((want + fresh)) ] && [ "$added" -ge $((want + fresh)) ] ||
  fail "the second import merged wrongly: $out"
awk -F'\t' 'NR == 2 && !($8 == 0 && $9 == 20001 && $10 == 1 && $11 == 1) { exit 1 }' "$file" ||
  fail "the merge lost the schedule: $(sed -n 2p "$file")"

# A damaged line is named and skipped, then kept aside when the file is written.
printf 'not an exercise\n' >>"$file"
n=$(wc -l <"$file")
err=$(run due 2>&1 >/dev/null)
[ "$err" = "vantoli-practice: line $n of $file is skipped: 1 fields, not 11" ] || fail "damaged: $err"
err=$(run check 1 "$best" 2>&1 >/dev/null)
grep -qF "line $n of $file could not be read (1 fields, not 11) and is kept in $file.damaged" <<<"$err" ||
  fail "the damaged line's message: $err"
[ "$(cat "$file.damaged")" = "not an exercise" ] || fail "the side file: $(cat "$file.damaged")"
run due 2>&1 | grep -q skipped && fail "the damaged line is still there"

# A link in the file's place is neither read nor written.
ln -s "$file" "$tmp/link.txt"
for command in due "import $tmp/games.ggf"; do
  # shellcheck disable=SC2086
  err=$("$prog" --file "$tmp/link.txt" $command 2>&1 >/dev/null)
  [ $? -eq 2 ] && grep -qF "$tmp/link.txt is a symbolic link" <<<"$err" || fail "a link for $command: $err"
done
# The file from the environment.
[ "$(VANTOLI_EXERCISES="$file" "$prog" --today "$day" due)" = "$(run due)" ] || fail "VANTOLI_EXERCISES"

# expect MESSAGE ARGS...: status 2, one line on standard error, nothing on standard output.
expect() {
  local message=$1 out err rc
  shift
  err=$("$prog" --file "$file" "$@" 2>&1 >/dev/null </dev/null)
  rc=$?
  out=$("$prog" --file "$file" "$@" 2>/dev/null </dev/null)
  if [ "$rc" -ne 2 ] || [ "$err" != "vantoli-practice: $message" ] || [ -n "$out" ]; then
    fail "vantoli-practice $* gave status $rc, '$err' and '$out'"
  fi
}
expect "no command: import, list, due or check (see --help)"
expect "unknown command solve" solve
expect "unknown option --fast" --fast list
expect "--player belongs to import" --player alice list
expect "import needs a file of games" import
expect "check takes an exercise's number and a move" check 1
expect "the exercise's number takes 1 to $total, not '0'" check 0 d3
expect "--today needs a value" due --today
expect "--threads takes 1 to 64, not '0'" --threads 0 due
illegal=$(awk -F'\t' 'NR == 2 { print $1 }' "$file" | cut -c1-64 | grep -bo '[XO]' | head -1 | cut -d: -f1)
square=$(printf '%s%d' "$(echo abcdefgh | cut -c$((illegal % 8 + 1)))" $((illegal / 8 + 1)))
err=$("$prog" --file "$file" check 1 "$square" 2>&1 >/dev/null)
[ $? -eq 2 ] && grep -qF "vantoli-practice: '$square' is not a legal move in exercise 1 (legal: " <<<"$err" ||
  fail "an occupied square: $err"
# A bad game is named and the others still imported.
printf '(;GM[Othello]B[f5]W[zz];)\n' >"$tmp/bad.ggf"
err=$("$prog" --file "$tmp/other.txt" import "$tmp/bad.ggf" "$tmp/missing.ggf" 2>&1 >/dev/null)
[ $? -eq 2 ] && grep -qF "$tmp/bad.ggf: bad GGF: game 1: move 2" <<<"$err" &&
  grep -qF "cannot read $tmp/missing.ggf" <<<"$err" || fail "bad input files: $err"

help=$("$prog" --help)
[ $? -eq 0 ] && grep -q '^Usage: vantoli-practice' <<<"$help" || fail "--help"
exit "$failed"
