#!/usr/bin/env bash
# A change of players while the computer thinks, in the real program under Xvfb. Level 5 against
# itself with Black given to a person midway stops at Black's turn, and its list copies as a
# legal transcript. A person against level 5 who gives Black to level 5 while White thinks (its
# move paced by the pause) sees Black's computer play once White has replied. Every run ends with exit code 0 and a complete
# Vtl.ini.
# Usage: players_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin players "${1:-}" "" Xvfb xdotool xwininfo import python3 xclip
e2e_start_xvfb 1024x768x24 {50..59}

settings() { # black, white
  e2e_ini "$1" "$2" 50 50 1 500 50 >"$work/expected.ini"
}
end_and_check() { e2e_end_and_check "$1" keys alt+g x; }

# Answers a pass box, if one shows, with Return; the record window is left alone.
answer_box() {
  local id
  for id in $(xdotool search --onlyvisible --class vantoli 2>/dev/null || true); do
    [ "$id" = "$win" ] || [ "$id" = "${rec:-}" ] && continue
    xdotool windowfocus --sync "$id" 2>>"$work/xdotool.log" || continue
    xdotool key Return 2>>"$work/xdotool.log" || true
  done
}

# Waits until at least N discs show, answering any pass box on the way.
wait_discs() { # n, tries of 0.2 s, what
  local i
  for i in $(seq "$2"); do
    [ "$(discs)" -ge "$1" ] && return 0
    [ $((i % 10)) -eq 0 ] && answer_box
    sleep 0.2
  done
  fail "$3: fewer than $1 discs"
}

# True while White is to move: the turn indicator at (336, 48) of the client area shows white.
white_to_move() {
  xlib_screenshot "$win" "$work/turn.rgb" "$work/import.log" || fail "screenshot failed"
  [ "$(xlib_pixel "$work/turn.rgb" "$win_w" 348 $((client_y + 60)))" = "255,255,255" ]
}

show_record() {
  keys alt+r s
  rec=$(xlib_find_window '^戦跡$' 10)
  [ -n "$rec" ] || fail "the record window did not show"
}

# Level 5 against itself; past its first moves, while White thinks, Black given to a person.
e2e_start 5 5
show_record
keys alt+g s
wait_discs 28 150 "level 5 against itself"
xdotool windowfocus --sync "$win" 2>>"$work/xdotool.log" || true
for _ in $(seq 50); do white_to_move && break; done
xdotool key --delay 100 alt+b p 2>>"$work/xdotool.log"
sleep 0.3
before=$(discs)
sleep 3
after=$(discs)
# White's move under way may still come; then Black, now a person, is to move.
[ "$after" -le $((before + 1)) ] || fail "after Black was given to a person, $before then $after discs"
printf '' | xclip -selection clipboard -i 2>>"$work/xclip.log"
click_at "$rec" 40 $((8 + 17 + 8))
keys_to "$rec" Menu t
sleep 0.5
text=$(xclip -selection clipboard -o 2>>"$work/xclip.log" || true)
[[ "$text" =~ ^([a-h][1-8])+$ ]] || fail "the list did not copy as a transcript: '$text'"
[ $((${#text} / 2)) -eq $((after - 4)) ] ||
  fail "the transcript has $((${#text} / 2)) moves for $after discs"
settings 0 5
end_and_check "Black given to a person while level 5 plays itself"

# A line the book does not hold, so that level 5 thinks, with Black to move after it; Black's
# move there, in notation; the discs it leaves.
read -r line reply pasted <<<"$(
  python3 - <<'PY'
dirs = [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0), (1, 1)]
board = {(3, 3): "W", (4, 4): "W", (3, 4): "B", (4, 3): "B"}  # (column, row from 1 = 0)

def flips(c, r, me):
    if (c, r) in board:
        return []
    other = "W" if me == "B" else "B"
    out = []
    for dc, dr in dirs:
        run, x, y = [], c + dc, r + dr
        while (x, y) in board and board[(x, y)] == other:
            run.append((x, y))
            x, y = x + dc, y + dr
        if run and board.get((x, y)) == me:
            out += run
    return out

def moves(me):
    return [(c, r) for r in range(8) for c in range(8) if flips(c, r, me)]

line, me, n = "", "B", 0
while n < 34 or me != "B" or not moves("B"):
    if not moves(me):
        me = "W" if me == "B" else "B"
    c, r = moves(me)[len(moves(me)) // 2]  # the middle one in reading order: no book line
    for f in flips(c, r, me):
        board[f] = me
    board[(c, r)] = me
    line += "abcdefgh"[c] + str(r + 1)
    me = "W" if me == "B" else "B"
    n += 1
def play(c, r, me):
    for f in flips(c, r, me):
        board[f] = me
    board[(c, r)] = me

def quiet(c, r):
    # After this move of Black's and any reply of White's, Black has a move: no pass box.
    saved = dict(board)
    play(c, r, "B")
    ok = bool(moves("W"))
    for wc, wr in moves("W"):
        inner = dict(board)
        play(wc, wr, "W")
        ok = ok and bool(moves("B"))
        board.clear(); board.update(inner)
    board.clear(); board.update(saved)
    return ok

c, r = next(m for m in moves("B") if quiet(*m))
print(line, "abcdefgh"[c] + str(r + 1), n + 4)
PY
)"
e2e_start 0 5
# The computer's move comes 0.4 s after its turn begins: time for the menu keys that follow the
# click.
e2e_options_on p
show_record
printf '%s' "$line" | xclip -selection clipboard -i 2>>"$work/xclip.log"
click_at "$rec" 40 $((8 + 17 + 8))
keys_to "$rec" Menu v
sleep 0.5
[ "$(discs)" -eq "$pasted" ] || fail "the pasted game shows $(discs) discs, not $pasted"
x=$((17 + 32 * ($(printf '%d' "'${reply:0:1}") - 97) + 16))
y=$((client_y + 17 + 32 * (8 - ${reply:1:1}) + 16))
xdotool windowfocus --sync "$win" mousemove --window "$win" $((x - 3)) $((y - 3)) \
  sleep 0.1 mousemove --window "$win" "$x" "$y" sleep 0.1 \
  click 1 key --delay 40 alt+b c 5 2>>"$work/xdotool.log" || fail "the click and keys failed"
# White's reply, then Black's own computer.
wait_discs $((pasted + 3)) 100 "Black given to level 5 while White thought"
settings 5 5
end_and_check "Black given to level 5 while White thinks"
echo "players: PASS"
