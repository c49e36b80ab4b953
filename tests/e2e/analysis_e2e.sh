#!/usr/bin/env bash
# Move values, coordinates and the review in the real program under Xvfb: both options turned
# on through the menu with the keyboard, the values checked on the board's legal cells only, a
# move and the computer's reply, Game → Review on the two moves, then End with the review window
# still open. "Vtl.ini" must hold exactly its ten lines and the options their own file.
# Usage: analysis_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin analysis "${1:-}" "" Xvfb xdotool xwininfo import convert
e2e_fail_hook() { e2e_root_shot; }
e2e_start_xvfb 1024x768x24 {80..89}
e2e_start 0 1

shot() {
  xlib_screenshot "$win" "$work/shot.rgb" "$work/import.log" "$win_w" "$win_h" ||
    fail "screenshot failed"
}
# The colours inside a cell's middle, where a value is written: 1 on a bare green cell.
colours() { # cell x, y
  convert -size "${win_w}x${win_h}" -depth 8 "rgb:$work/shot.rgb" \
    -crop "24x12+$((20 + 32 * $1))+$((client_y + 26 + 32 * $2))" -format %k info:
}
# Waits until values show on exactly these cells and nowhere else on the empty ones given.
wait_values() { # what, "x,y ..." with values, "x,y ..." without
  local cell ok
  for _ in $(seq 100); do
    shot
    ok=1
    for cell in $2; do [ "$(colours "${cell%,*}" "${cell#*,}")" -gt 1 ] || ok=0; done
    for cell in $3; do [ "$(colours "${cell%,*}" "${cell#*,}")" -eq 1 ] || ok=0; done
    [ "$ok" -eq 1 ] && return 0
    sleep 0.1
  done
  fail "$1: no values on $2, or values on $3"
}

# Option(&O): Show move values(&V), then Show coordinates(&C).
e2e_options_on v c

click_start
# Black's four opening moves carry values; cells beside them and the corners do not.
wait_values "the opening" "5,3 4,2 3,5 2,4" "0,0 7,7 2,2 5,5 5,4 2,3"
echo "analysis: values on the four legal cells of the opening"
# The row labels are drawn left of the board, in the frame's margin.
[ "$(convert -size "${win_w}x${win_h}" -depth 8 "rgb:$work/shot.rgb" \
  -crop "7x200+9+$((client_y + 20))" -format %k info:)" -gt 2 ] || fail "no row labels"

click_cell 5 3 # Black on the legal cell (5, 3)
for _ in $(seq 100); do
  shot
  read -r black white _ <<<"$(xlib_count_discs "$work/shot.rgb" "$win_w" 0 "$client_y")"
  [ $((black + white)) -eq 6 ] && break
  sleep 0.1
done
[ $((black + white)) -eq 6 ] || fail "no reply to Black's move: $black black, $white white"
echo "analysis: Black moved and the computer replied"

keys alt+g a # Game(&G) → Review(&A)
review=$(xlib_find_window '対局の検討' 30)
[ -n "$review" ] || fail "the review window did not open within 30 s"
echo "analysis: the review window is open"
# Without a window manager it opens at the screen's corner, over the main window.
xdotool windowmove --sync "$review" 600 300 2>>"$work/xdotool.log" || fail "could not move it"
kill -0 "$prog_pid" 2>/dev/null || fail "the program ended during the review"

click_end # the review window still open
e2e_wait_exit 100 End
e2e_check_ini "after End"
e2e_check_only_ini
grep -qx 'ShowMoveValues=true' "$conf" || { cat "$conf" >&2; fail "move values not stored"; }
grep -qx 'ShowCoordinates=true' "$conf" || { cat "$conf" >&2; fail "coordinates not stored"; }
echo "analysis: Vtl.ini as expected, options in $conf"
echo "analysis: PASS"
