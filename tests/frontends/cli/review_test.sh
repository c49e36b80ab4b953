#!/usr/bin/env bash
# vantoli-review as a program: a whole game reviewed line by line with what the test can tell
# on its own (moves, numbers, losses, the exact part, the sums, the final score that
# vantoli-gtp counts), an unfinished game, the named opening a game follows, a bad transcript
# and bad arguments.
# Usage: review_test.sh PATH_TO_VANTOLI_REVIEW PATH_TO_VANTOLI_GTP
set -uo pipefail

prog=${1:?usage: review_test.sh PATH_TO_VANTOLI_REVIEW PATH_TO_VANTOLI_GTP}
gtp=${2:?usage: review_test.sh PATH_TO_VANTOLI_REVIEW PATH_TO_VANTOLI_GTP}
failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAILED: $*" >&2
  failed=1
}

# A whole game without a pass, written as the record window copies it.
game=f5f4e3f6d3c4f3e2c3f2c5d6g4g5c6c2d2c1g3h3d7h4e6b3e1b4d1b5g1c7g6e8d8f1b1f7h6h5e7h7f8c8b8b7a8b6a7a6g2g7a4a5a3b2a1a2h8g8h2h1
moves=()
for ((i = 0; i < ${#game}; i += 2)); do moves+=("${game:i:2}"); done
n=${#moves[@]}

# Upper case and blanks, through standard input; a shallow review keeps the test short.
out=$(sed 's/../& /g' <<<"${game^^}" | "$prog" --depth 4 --exact 14 --no-book)
rc=$?
[ "$rc" -eq 0 ] || fail "the game gave status $rc"
[ "$(wc -l <<<"$out")" -eq $((n + 2)) ] || fail "the game gave $(wc -l <<<"$out") lines, not $((n + 2))"

# The final score as vantoli-gtp counts it: B+k, W+k or 0, as a number for Black.
gtp_in=""
for ((i = 0; i < n; i++)); do
  gtp_in+="play $([ $((i % 2)) -eq 0 ] && echo black || echo white) ${moves[i]}"$'\n'
done
score=$(printf '%sfinal_score\nquit\n' "$gtp_in" | "$gtp" | grep -E '^= (B\+|W\+|0)' | tail -1)
case "$score" in
  "= B+"*) final=${score#= B+} ;;
  "= W+"*) final=-${score#= W+} ;;
  "= 0") final=0 ;;
  *) final=none; fail "vantoli-gtp gave no final score: $score" ;;
esac

# Placement k is made on 61-k empties, so the review is exact from 14 empties before it:
# from placement 47 on. There, the value of the move played is minus the next best value.
awk -v n="$n" -v game="$game" -v final="$final" '
  function fail(msg) { print "FAILED: " msg > "/dev/stderr"; bad = 1 }
  NR <= n {
    if (NF != 8) fail("line " NR " has " NF " fields: " $0)
    if ($1 != NR) fail("line " NR " is numbered " $1)
    if ($2 != substr(game, 2 * NR - 1, 2)) fail("line " NR " names " $2)
    if ($3 + 0 != $5 - $6 || $6 < 0) fail("line " NR ": loss " $6 " is not best minus played")
    if ($2 == $4 && $6 != 0) fail("line " NR ": the best move played loses " $6)
    if ($7 != (NR >= 47 ? 1 : 0)) fail("line " NR ": exact is " $7)
    if ($8 != 0) fail("line " NR ": from the book without one")
    if (NR > 47 && prev != -$5) fail("line " NR ": best " $5 " is not minus the played " prev)
    prev = $3
    side = NR % 2
    loss[side] += $6
    if ($6 >= 4) mistakes[side]++
    if (NR == n) last = (side ? $3 : -$3)
  }
  # f5 f4 e3 is the Mouse; its next move f6 follows no longer named line.
  NR == n + 1 && $0 != "opening Mouse" { fail("the opening line is \"" $0 "\"") }
  NR == n + 2 {
    want = sprintf("summary black_loss %d black_mistakes %d white_loss %d white_mistakes %d result %+d over 1",
                   loss[1], mistakes[1], loss[0], mistakes[0], final)
    if ($0 != want) fail("the summary is \"" $0 "\", not \"" want "\"")
    if (last != final) fail("the last move is worth " last " for Black, the game ended " final)
  }
  END { exit bad }' <<<"$out" || failed=1

# An unfinished game as arguments, with the default limits: nothing is exact, the game is not
# over. Off a terminal standard error stays empty; on one it counts the placements reviewed.
out=$("$prog" f5 d6 C3 2>"$tmp/err")
[ $? -eq 0 ] || fail "f5 d6 C3 failed"
[ -s "$tmp/err" ] && fail "f5 d6 C3 wrote on standard error: $(cat "$tmp/err")"
if script -qec true /dev/null >/dev/null 2>&1; then
  tty=$(script -qec "'$prog' f5 d6 C3" /dev/null | tr -d '\r')
  grep -qF 'reviewed 3 of 3 placements' <<<"$tty" || fail "no progress on a terminal: $tty"
  grep -qE $'\e\\[K *1 f5 ' <<<"$tty" || fail "the first line not after the wipe: $tty"
fi
# The built-in book holds the start: the first placement's values are its own.
grep -qE '^ *1 f5 +[-+][0-9]+ [a-h][1-8] +[-+][0-9]+ +[0-9]+ 0 1$' <<<"$out" || fail "f5 gave: $out"
grep -qE '^ *3 c3 .* 0 [01]$' <<<"$out" || fail "c3 gave: $out"
grep -qE '^summary .* over 0$' <<<"$out" || fail "the summary of f5 d6 c3: $out"
[ "$(sed -n 4p <<<"$out")" = "opening Perpendicular Opening" ] || fail "the opening of f5 d6 c3: $out"
[ "$(wc -l <<<"$out")" -eq 5 ] || fail "f5 d6 c3 gave $(wc -l <<<"$out") lines"

# The named line comes from any first move: the Rose played from c4 and left at move 11. One
# move follows no named line, and no opening line is printed.
out=$("$prog" --depth 2 c4e3f4c5d6f3e6c3d3e2b3)
[ "$(tail -2 <<<"$out" | head -1)" = "opening Rose" ] || fail "the Rose from c4 gave: $out"
out=$("$prog" --depth 2 e6)
[ "$(wc -l <<<"$out")" -eq 2 ] && ! grep -q '^opening' <<<"$out" || fail "e6 alone gave: $out"

# expect STATUS MESSAGE ARGS...: status 2 and one line on standard error, nothing on standard
# output; standard input is empty.
expect() {
  local status=$1 message=$2
  shift 2
  local out err rc
  err=$("$prog" "$@" 2>&1 >/dev/null </dev/null)
  rc=$?
  out=$("$prog" "$@" 2>/dev/null </dev/null)
  if [ "$rc" -ne "$status" ] || [ "$err" != "vantoli-review: $message" ] || [ -n "$out" ]; then
    fail "vantoli-review $* gave status $rc (wanted $status), '$err' and '$out'"
  fi
}
# The transcript parser's messages, in English as all the program's others, whatever the
# locale.
for locale in C ja_JP.UTF-8; do
  export LC_ALL=$locale
  expect 2 "Move 2: 'e9' is off the board" f5e9
  expect 2 "Move 2: 'f5' is already taken" f5 f5
  expect 2 "Move 1: 'a1' is not a legal move for Black" a1
  expect 2 "Move 1: 'pass': Black has a legal move and cannot pass" pass
  expect 2 "There is no transcript to paste"
done
unset LC_ALL
# Standard input without end is cut short, not read into memory.
err=$(head -c 2000000 /dev/zero | tr '\0' ' ' | "$prog" 2>&1 >/dev/null)
[ $? -eq 2 ] && [ "$err" = "vantoli-review: the transcript is longer than 1048576 bytes" ] ||
  fail "a long input gave '$err'"
# A folder as standard input cannot be read.
err=$("$prog" 2>&1 >/dev/null </)
[ $? -eq 2 ] && [ "$err" = "vantoli-review: cannot read the standard input" ] ||
  fail "a folder as input gave '$err'"
# Bad arguments.
expect 2 "--depth takes 1 to 60, not '0'" --depth 0 f5
expect 2 "--depth takes 1 to 60, not 'x'" --depth x f5
expect 2 "--depth takes 1 to 60, not '99999999999999999999'" --depth 99999999999999999999 f5
expect 2 "--depth needs a value" --depth
expect 2 "--exact takes 0 to 30, not '31'" --exact 31 f5
expect 2 "unknown option --fast" --fast f5

# A GGF game, as a file or on standard input, reviewed from its own start: the position after
# f5, White to move. A set-up start names no opening.
ggf='(;GM[Othello]PB[a]PW[b]BO[8 -------- -------- -------- ---O*--- ---***-- -------- -------- -------- O]W[d6//1.5]B[c3];)'
printf '%s\r\n' "$ggf" >"$tmp/game.ggf"
for how in file input; do
  if [ "$how" = file ]; then
    out=$("$prog" --depth 2 --no-book "$tmp/game.ggf" 2>&1)
  else
    out=$("$prog" --depth 2 --no-book <"$tmp/game.ggf" 2>&1)
  fi
  [ $? -eq 0 ] || fail "the GGF $how failed: $out"
  [ "$(awk 'NR <= 2 { print $1, $2 }' <<<"$out" | paste -sd,)" = "1 d6,2 c3" ] ||
    fail "the GGF $how gave: $out"
  grep -q '^summary .* over 0$' <<<"$out" && ! grep -q '^opening' <<<"$out" ||
    fail "the GGF $how's summary: $out"
done
# A bad GGF game, two games, and a file over the bound are refused with one line.
expect 2 "bad GGF: game 1: move 2, W[zz]: 'zz' is neither a square nor PA" '(;GM[Othello]B[f5]W[zz];)'
expect 2 "the GGF text holds 2 games; choose one with --game N" "$ggf" "$ggf"
# --game chooses one game of several, counted from 1, in a file or on standard input.
other='(;GM[Othello]PB[c]PW[d]TY[8k]KM[0.5]B[f5]W[f6];)'
printf '%s\r\n%s\n' "$ggf" "$other" >"$tmp/two.ggf"
for n in 1 2; do
  want=$([ "$n" -eq 1 ] && echo "1 d6,2 c3" || echo "1 f5,2 f6")
  out=$("$prog" --depth 2 --no-book --game "$n" "$tmp/two.ggf" 2>&1)
  [ $? -eq 0 ] && [ "$(awk 'NR <= 2 { print $1, $2 }' <<<"$out" | paste -sd,)" = "$want" ] ||
    fail "--game $n of the file gave: $out"
done
out=$("$prog" --depth 2 --no-book --game 2 <"$tmp/two.ggf" 2>&1)
[ "$(awk 'NR <= 2 { print $1, $2 }' <<<"$out" | paste -sd,)" = "1 f5,2 f6" ] ||
  fail "--game 2 on standard input gave: $out"
expect 2 "--game 3: the GGF text holds 2 games" --game 3 "$tmp/two.ggf"
expect 2 "--game 2: the GGF text holds 1 game" --game 2 "$ggf"
expect 2 "--game takes 1 to 1000000000, not '0'" --game 0 "$tmp/two.ggf"
expect 2 "--game chooses among the games of a GGF text, and this is a transcript" --game 1 f5d6
# Anti-Othello is scored the other way round: its values would mean nothing.
expect 2 "bad GGF: game 1: TY[8a] is anti-Othello, where the fewest discs win: Vantoli reads only Othello games" \
  '(;GM[Othello]TY[8a]B[f5];)'
head -c 1100000 /dev/zero | tr '\0' ' ' >"$tmp/big.ggf"
expect 2 "$tmp/big.ggf is longer than 1048576 bytes" "$tmp/big.ggf"

help=$("$prog" --help)
[ $? -eq 0 ] && grep -q '^Usage: vantoli-review' <<<"$help" || fail "--help"
exit "$failed"
