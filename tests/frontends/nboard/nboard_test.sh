#!/usr/bin/env bash
# vantoli-nboard as a GUI drives it, over pipes: the handshake, a game and a move, a hint and a
# go, a ping during a hint that would never end, junk lines, and the end of the input.
# Usage: nboard_test.sh PATH_TO_VANTOLI_NBOARD
set -uo pipefail

prog=${1:?usage: nboard_test.sh PATH_TO_VANTOLI_NBOARD}
failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAILED: $*" >&2
  failed=1
}

coproc ENGINE { "$prog" 2>"$tmp/stderr"; }
pid=$ENGINE_PID
to=${ENGINE[1]}
from=${ENGINE[0]}
send() { printf '%s\n' "$1" >&"$to"; }
# The next line of the engine; the timeout only keeps a broken engine from hanging the test.
next() { IFS= read -r -t 120 line <&"$from" || { fail "no line after: $1"; line=""; return 1; }; }
# Reads lines until one starts with $1; they are kept in $seen.
until_line() {
  seen=""
  while next "$2"; do
    seen+="$line"$'\n'
    [[ $line == "$1"* ]] && return 0
  done
  return 1
}

send "nboard 2"
next "nboard 2" && [ "$line" = "set myname Vantoli" ] || fail "handshake gave '$line'"

# A game as the GUI sends it, then a move: its hint values three moves, from the book while it
# holds the position, else by a search.
send "set game (;GM[Othello]PC[NBoard]DT[2014-02-21 20:52:27 GMT]PB[a]PW[b]RE[?]TI[15:00]TY[8]BO[8 ---------------------------O*------*O--------------------------- *]B[F5]W[F6]B[D3]W[C5];)"
send "move E6/0.5/1.2"
send "set depth 3"
send "hint 3"
until_line "status thinking" "hint 3"
if until_line "nodestats" "hint 3"; then
  grep -Eq '^(search|book) [A-H][1-8]([A-H][1-8]|PA)* -?[0-9]+\.[0-9]{2} 0 ([0-9]+|100%)$' \
    <<<"$seen" || fail "hint 3 gave no search or book line: $seen"
  grep -Evq '^$|^(search|book|nodestats) ' <<<"$seen" && fail "hint 3 gave other lines: $seen"
  [[ $line =~ ^nodestats\ [0-9]+\ [0-9]+\.[0-9]{2}$ ]] || fail "bad nodestats: $line"
fi
next "hint 3" && [ "$line" = "status" ] || fail "hint 3 ended with '$line'"

send "go"
if until_line "===" "go"; then
  [[ $line =~ ^===\ [A-H][1-8]/-?[0-9]+\.[0-9]{2}/[0-9]+\.[0-9]{2}$ ]] || fail "go gave '$line'"
fi

# A hint with every depth from a position no book holds would search for ages: the pong
# arriving at all shows that the ping stopped it, and nothing of it may follow the pong.
board=$(printf '%s' "*--------------------------O*------*O--------------------------O *")
send "set game (;GM[Othello]BO[8 $board];)"
send "set depth 60"
send "hint 1"
next "long hint" && [ "$line" = "status thinking" ] || fail "long hint began with '$line'"
send "ping 7"
if until_line "pong" "ping 7"; then
  [ "$line" = "pong 7" ] || fail "ping 7 gave '$line'"
  grep -qx "status" <<<"$seen" || fail "the stopped hint left its status: $seen"
fi
send "ping 8"
next "ping 8" && [ "$line" = "pong 8" ] || fail "after the pong came '$line'"

# Junk, bad commands and a line far over the bound change nothing and answer nothing.
for junk in "" "hello" "set" "set depth x" "move Z9" "move A1" "hint" "hint -2" \
  "set game (;GM[Othello]B[QQ];)" $'\x01\x02\xff'; do
  send "$junk"
done
# (Made here: a pipeline's subshell has no coprocess descriptors.)
printf '%s\n' "$(head -c 1100000 /dev/zero | tr '\0' 'x')" >&"$to"
send "learn"
next "learn" && [ "$line" = "learned" ] || fail "junk lines gave '$line'"

# The end of the input ends the program, even in the middle of a search.
send "hint 1"
next "last hint" && [ "$line" = "status thinking" ] || fail "last hint began with '$line'"
exec {to}>&-

wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "the end of the input gave status $rc"
grep -q "ignored" "$tmp/stderr" || fail "the ignored lines were not noted: $(cat "$tmp/stderr")"

exit "$failed"
