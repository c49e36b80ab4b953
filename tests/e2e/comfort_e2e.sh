#!/usr/bin/env bash
# The playing comforts in the real program under Xvfb: two options turned on through the menu
# with the keyboard, a few moves chosen from the legal-move marks, an undo with Ctrl+Z, then End.
# The options must land in the desktop's configuration folder and "Vtl.ini" must hold exactly
# its ten lines. With COMFORT_SHOT=FILE a screenshot of the window with its marks is kept there.
# Usage: comfort_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin comfort "${1:-}" "" Xvfb xdotool xwininfo import
e2e_fail_hook() { e2e_root_shot; }
e2e_start_xvfb 1024x768x24 {60..69}
e2e_start 0 1

# Reads the board from a screenshot: for every cell "x y KIND [L]" with KIND b or w (a disc, read
# beside its centre, where no mark lies), m (an empty cell with a legal-move mark), e (empty)
# or o (anything else); L marks a disc with the red last-move mark at its centre.
board() {
  xlib_screenshot "$win" "$work/shot.rgb" "$work/import.log" "$win_w" "$win_h" ||
    fail "screenshot failed"
  local x y side centre r g b last
  for y in 0 1 2 3 4 5 6 7; do
    for x in 0 1 2 3 4 5 6 7; do
      side=$(cell_pixel "$work/shot.rgb" "$x" "$y" 8)
      centre=$(cell_pixel "$work/shot.rgb" "$x" "$y")
      IFS=, read -r r g b <<<"$centre"
      last=""
      [ "$r" -gt 150 ] && [ "$g" -lt 80 ] && [ "$b" -lt 80 ] && last=" L"
      case $side in
        0,0,0) echo "$x $y b$last" ;;
        255,255,255) echo "$x $y w$last" ;;
        0,128,0)
          if [ "$centre" = "0,128,0" ]; then
            echo "$x $y e"
          elif [ "$r" -lt 30 ] && [ "$b" -lt 30 ] && [ "$g" -ge 40 ] && [ "$g" -le 110 ]; then
            echo "$x $y m"
          else
            echo "$x $y o"
          fi
          ;;
        *) echo "$x $y o" ;;
      esac
    done
  done
}
count() { board | awk -v k="$1" '$3 == k {n++} END {print n + 0}'; }

# Waits until the board shows N discs and Black's legal-move marks.
wait_turn() { # discs, what
  local n marks
  for _ in $(seq 50); do
    board >"$work/board.txt"
    n=$(awk '$3 == "b" || $3 == "w" {n++} END {print n + 0}' "$work/board.txt")
    marks=$(awk '$3 == "m" {n++} END {print n + 0}' "$work/board.txt")
    [ "$n" -eq "$1" ] && [ "$marks" -gt 0 ] && return 0
    sleep 0.1
  done
  cat "$work/board.txt" >&2
  fail "$2: expected $1 discs and legal-move marks, saw $n discs and $marks marks"
}

# Option(&O): Show legal moves(&L), then Show last move(&M).
e2e_options_on l m

click_start
wait_turn 4 "after Start"
[ "$(count m)" -eq 4 ] || fail "the opening shows $(count m) legal-move marks, expected 4"

# Three moves of Black, each on the first marked cell, each answered by the computer.
for turn in 1 2 3; do
  read -r mx my _ < <(awk '$3 == "m"' "$work/board.txt" | head -n1)
  click_cell "$mx" "$my"
  wait_turn $((4 + 2 * turn)) "after Black's move $turn and the reply"
  # The computer's reply carries the last-move mark, a white disc, and it alone.
  marked=$(awk '$4 == "L" {print $3}' "$work/board.txt" | tr -d '\n')
  [ "$marked" = "w" ] || fail "move $turn: last-move mark on '$marked', expected one white disc"
done
if [ -n "${COMFORT_SHOT:-}" ]; then
  read -r _ _ ww wh <<<"$(xlib_window_geometry "$win")"
  import -window root -crop "${ww}x${wh}+${win_x}+${win_y}" +repage "$COMFORT_SHOT" ||
    fail "could not keep the screenshot"
  echo "comfort: screenshot in $COMFORT_SHOT"
fi

keys ctrl+z
wait_turn 8 "after Ctrl+Z"
echo "comfort: Ctrl+Z took back Black's move and the reply"

click_end
e2e_wait_exit 100 End
e2e_check_ini "after End"
e2e_check_only_ini
grep -qx 'ShowLegalMoves=true' "$conf" || { cat "$conf" >&2; fail "legal moves not stored"; }
grep -qx 'ShowLastMove=true' "$conf" || { cat "$conf" >&2; fail "last move not stored"; }
grep -qx 'PauseBeforeComputer=false' "$conf" || { cat "$conf" >&2; fail "pause stored as on"; }
echo "comfort: Vtl.ini as expected, options in $conf"
echo "comfort: PASS"
