#!/usr/bin/env bash
# Boards that only a record file can build, and loads while the computer thinks, in the real
# program under Xvfb. A 40-row record rebuilds a board where Black has 34 moves, more than legal
# play gives: replayed to its last row, a hint and then Black on level 4 think on it and the
# program lives on. A load in the middle of a level 4 against level 5 game stops that game: the
# board then stays as the load left it. A transcript pasted while level 5 thinks is played out
# with the computer's reply to it alone. Every run ends with exit code 0 and a complete Vtl.ini.
# Usage: crafted_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/xlib.sh
source "$(dirname "$0")/xlib.sh"

prog=${1:?usage: crafted_e2e.sh PATH_TO_VANTOLI}
prog=$(cd "$(dirname "$prog")" && pwd)/$(basename "$prog")
[ -x "$prog" ] || { echo "crafted: not an executable: $prog" >&2; exit 2; }
xlib_need_tools crafted "" Xvfb xdotool xwininfo import python3 xclip

work=$(mktemp -d "${TMPDIR:-/tmp}/vtl-crafted.XXXXXX")
prog_pid=""
cleanup() {
  local rc=$?
  xlib_stop "$prog_pid"
  if [ "$rc" -ne 0 ]; then echo "crafted: files kept in $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "crafted: FAIL: $*" >&2
  [ -s "$work/program.log" ] && { echo "--- program output ---" >&2; cat "$work/program.log" >&2; }
  exit 1
}

xlib_start_xvfb "$work" 1024x768x24 {80..89} || fail "no Xvfb on a free display of 80..89"
mkdir "$work/cwd" "$work/config"
export XDG_CONFIG_HOME="$work/config"
ini="$work/cwd/Vtl.ini"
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

settings() { # black, white, [record window shown]
  printf '%s\r\n' "[Players]" "BlackPlayer=$1" "WhitePlayer=$2" "[MainForm]" "XPos=50" "YPos=50" \
    "RecordShow=${3:-0}" "[FormRecord]" "XPos=500" "YPos=50" >"$work/expected.ini"
}

start() { # black, white
  settings "$1" "$2"
  cp "$work/expected.ini" "$ini"
  (cd "$work/cwd" && exec env QT_QPA_PLATFORM=xcb "$prog") >>"$work/program.log" 2>&1 &
  prog_pid=$!
  win=$(xlib_find_window '^Vantoli$' 15)
  [ -n "$win" ] || fail "the main window was not mapped within 15 s"
  read -r _ _ win_w win_h <<<"$(xlib_window_geometry "$win")"
  client_y=$((win_h - 291))
}

alive() { kill -0 "$prog_pid" 2>/dev/null || fail "$1: the program died"; }

keys() { # window, keys...
  local w=$1
  shift
  xdotool windowfocus --sync "$w" 2>>"$work/xdotool.log" || true
  xdotool key --delay 150 "$@" 2>>"$work/xdotool.log" || fail "xdotool key $* failed"
  sleep 0.3
}
click_in() { # window, x, y
  xlib_click "$1" "$2" "$3" 0.05 2>>"$work/xdotool.log" || fail "xdotool click failed"
}

# Shows the record window, loads the crafted record through the file dialog and chooses its
# last row.
load_record() {
  keys "$win" alt+r s
  rec=$(xlib_find_window '^戦跡$' 10)
  [ -n "$rec" ] || fail "the record window did not show"
  click_in "$rec" $((16 + 60)) $((464 + 12))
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
  keys "$dlg" ctrl+a
  xdotool type --delay 20 "$record" 2>>"$work/xdotool.log"
  keys "$dlg" Return
  sleep 0.5
  # The first data row, then the last: a key that moves the current cell chooses its row.
  click_in "$rec" 40 $((8 + 17 + 8))
  keys "$rec" ctrl+End
}

discs() {
  xlib_screenshot "$win" "$work/shot.rgb" "$work/import.log" || fail "screenshot failed"
  read -r b w _ <<<"$(xlib_count_discs "$work/shot.rgb" "$win_w" 0 "$client_y")"
  echo $((b + w))
}

end_and_check() { # what
  keys "$win" alt+g x
  for _ in 1 2 3; do
    xlib_wait_ended "$prog_pid" 30 0.1 && break
    xdotool key Return 2>>"$work/xdotool.log" || true
    sleep 0.2
    keys "$win" alt+g x
  done
  xlib_wait_ended "$prog_pid" 20 0.1 || fail "$1: the program did not end"
  wait "$prog_pid" || fail "$1: the program ended with a failure"
  prog_pid=""
  cmp -s "$work/expected.ini" "$ini" || { cat -A "$ini" >&2; fail "$1: Vtl.ini is not complete"; }
  echo "crafted: $1: ended with a complete Vtl.ini"
}

# Two persons: the crafted board, a hint on it, then Black on level 4 replays and plays.
start 0 0
load_record
keys "$win" alt+r p
sleep 0.5
n=$(discs)
keys "$win" h
sleep 1.5
alive "a hint on a board with 34 moves"
keys "$win" alt+b c 4
keys "$win" alt+r p
for _ in $(seq 50); do
  [ "$(discs)" -gt "$n" ] && break
  alive "level 4 on a board with 34 moves"
  sleep 0.2
done
[ "$(discs)" -gt "$n" ] || fail "level 4 did not play on the crafted board ($n discs)"
settings 4 0 1
end_and_check "a hint and level 4 on a board with 34 moves"

# Level 4 against level 5, and a load while they think: the old game stops there.
start 4 5
keys "$win" alt+g s
sleep 0.5
load_record
sleep 0.3
n=$(discs)
sleep 2
[ "$(discs)" -eq "$n" ] || fail "the old game went on after the load ($n discs, then $(discs))"
settings 4 5 1
end_and_check "a load while the computer thinks"
# A person against level 5: while it thinks about c4, the pasted f5 takes the game's place.
start 0 5
keys "$win" alt+r s
rec=$(xlib_find_window '^戦跡$' 10)
[ -n "$rec" ] || fail "the record window did not show"
printf 'f5' | xclip -selection clipboard -i 2>>"$work/xclip.log"
keys "$win" alt+g s
sleep 0.3
xlib_click "$win" $((17 + 32 * 2 + 16)) $((client_y + 17 + 32 * 4 + 16)) 0.05 \
  2>>"$work/xdotool.log" || fail "xdotool click failed"
sleep 0.2
click_in "$rec" 40 $((8 + 17 + 8))
keys "$rec" Menu v
sleep 2
n=$(discs)
[ "$n" -eq 6 ] || fail "after the paste and level 5's reply, $n discs instead of 6"
cell() { xlib_pixel "$work/shot.rgb" "$win_w" $((32 + 32 * $1)) $((client_y + 32 + 32 * $2)); }
[ "$(cell 2 4)" = "0,128,0" ] || fail "c4 of the old game is on the board"
[ "$(cell 5 3)" != "0,128,0" ] || fail "f5 of the pasted game is not on the board"
settings 0 5 1
end_and_check "a paste while the computer thinks"
echo "crafted: PASS"
