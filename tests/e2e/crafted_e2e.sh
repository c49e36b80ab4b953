#!/usr/bin/env bash
# Boards that only a record file can build, and loads while the computer thinks, in the real
# program under Xvfb. A 40-row record rebuilds a board where Black has 34 moves, more than legal
# play gives: replayed to its last row, a hint and then Black on level 4 think on it and the
# program lives on. A load in the middle of a level 4 against level 5 game stops that game: the
# board then stays as the load left it. A transcript pasted while level 5 thinks takes the game's
# place and is shown, the computer not replying to it. Every run ends with exit code 0 and a
# complete Vtl.ini.
# Usage: crafted_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin crafted "${1:-}" "" Xvfb xdotool xwininfo import python3 xclip
e2e_start_xvfb 1024x768x24 {80..89}
record="$work/cwd/crafted.vtl"

# Rows of (colour, x, y), 0 Black and 1 White, as 16-byte little-endian records. Rows are
# replayed as recorded, legal or not, and some turn discs: the last leaves Black 34 moves.
python3 - "$record" <<'PY'
import struct, sys
rows = [(1,5,2),(1,5,1),(1,3,2),(0,2,6),(1,4,1),(1,6,5),(0,6,5),(1,5,5),(0,1,4),(1,3,6),
        (0,4,1),(1,1,1),(0,7,3),(1,1,1),(1,1,6),(1,5,5),(0,2,3),(0,1,3),(1,3,1),(0,1,2),
        (1,7,2),(0,2,5),(0,4,6),(1,7,6),(0,1,5),(0,4,2),(0,1,3),(1,1,1),(1,5,5),(1,6,6),
        (0,2,2),(0,1,5),(0,7,6),(1,6,1),(0,5,7),(1,2,6),(0,4,1),(0,7,2),(1,7,3),(1,6,6)]
with open(sys.argv[1], "wb") as f:
    for n, (c, x, y) in enumerate(rows, 1):
        f.write(struct.pack("<iB3xii", n, c, x, y))
PY

# The expected Vtl.ini once the record window has been shown.
settings() { # black, white
  e2e_ini "$1" "$2" 50 50 1 500 50 >"$work/expected.ini"
}

alive() { kill -0 "$prog_pid" 2>/dev/null || fail "$1: the program died"; }

# Shows the record window, loads the crafted record through the file dialog and chooses its
# last row.
load_record() {
  keys alt+r s
  rec=$(xlib_find_window '^戦跡$' 10)
  [ -n "$rec" ] || fail "the record window did not show"
  click_at "$rec" $((16 + 60)) $((464 + 12))
  dlg=""
  for _ in $(seq 50); do
    dlg=$(xdotool search --onlyvisible --class vantoli 2>/dev/null |
      while read -r id; do [ "$id" != "$win" ] && [ "$id" != "$rec" ] && echo "$id"; done |
      head -n1 || true)
    [ -n "$dlg" ] && break
    sleep 0.1
  done
  [ -n "$dlg" ] || fail "no file dialog"
  sleep 0.5
  keys_to "$dlg" ctrl+a
  xdotool type --delay 20 "$record" 2>>"$work/xdotool.log"
  keys_to "$dlg" Return
  sleep 0.5
  # The first data row, then the last: a key that moves the current cell chooses its row.
  click_at "$rec" 40 $((8 + 17 + 8))
  keys_to "$rec" ctrl+End
}

end_and_check() { e2e_end_and_check "$1" keys alt+g x; }

# Two persons: the crafted board, a hint on it, then Black on level 4 replays and plays.
e2e_start 0 0
load_record
keys alt+r p
sleep 0.5
n=$(discs)
keys h
sleep 1.5
alive "a hint on a board with 34 moves"
keys alt+b c 4
keys alt+r p
for _ in $(seq 50); do
  [ "$(discs)" -gt "$n" ] && break
  alive "level 4 on a board with 34 moves"
  sleep 0.2
done
[ "$(discs)" -gt "$n" ] || fail "level 4 did not play on the crafted board ($n discs)"
settings 4 0
end_and_check "a hint and level 4 on a board with 34 moves"

# Level 4 against level 5, and a load while they think: the old game stops there.
e2e_start 4 5
keys alt+g s
sleep 0.5
load_record
sleep 0.3
n=$(discs)
sleep 2
[ "$(discs)" -eq "$n" ] || fail "the old game went on after the load ($n discs, then $(discs))"
settings 4 5
end_and_check "a load while the computer thinks"
# A person against level 5: while it thinks about c4, the pasted f5 takes the game's place.
e2e_start 0 5
keys alt+r s
rec=$(xlib_find_window '^戦跡$' 10)
[ -n "$rec" ] || fail "the record window did not show"
printf 'f5' | xclip -selection clipboard -i 2>>"$work/xclip.log"
keys alt+g s
sleep 0.3
click_cell 2 4
sleep 0.2
click_at "$rec" 40 $((8 + 17 + 8))
keys_to "$rec" Menu v
sleep 2
n=$(discs)
[ "$n" -eq 5 ] || fail "after the paste, $n discs instead of 5: the computer played into it"
cell() { cell_pixel "$work/shot.rgb" "$1" "$2"; }
[ "$(cell 2 4)" = "0,128,0" ] || fail "c4 of the old game is on the board"
[ "$(cell 5 3)" != "0,128,0" ] || fail "f5 of the pasted game is not on the board"
settings 0 5
end_and_check "a paste while the computer thinks"
echo "crafted: PASS"
