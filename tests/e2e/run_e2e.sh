#!/usr/bin/env bash
# End-to-end run of the real program under its own Xvfb: start, play one move against the
# computer, end with "End(&X)", then check the settings file it wrote.
# Usage: run_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin e2e "${1:-}" "" Xvfb xdotool xwininfo import
e2e_fail_hook() {
  if [ -n "$prog_pid" ] && ! kill -0 "$prog_pid" 2>/dev/null; then
    local prc=0
    wait "$prog_pid" || prc=$?
    prog_pid=""
    echo "e2e: the program has already ended, exit code $prc" >&2
  fi
}

# A display of our own among 90..99, not :0, which other scripts may take for theirs.
e2e_start_xvfb 1024x768x24 {90..99}
echo "e2e: Xvfb on $DISPLAY"

# The program in a fresh current folder, so the settings file is written there and nowhere else.
e2e_launch
e2e_main_window

# Without a window manager the window has no frame: its X geometry is the outer one, and the
# client area (fixed 376 x 291) lies directly under the menu bar, at the bottom of the window.
echo "e2e: window $win at $win_x,$win_y size ${win_w}x$win_h"
[ "$win_w" -eq 376 ] || fail "window width $win_w, expected the client width 376"
[ "$win_h" -gt 291 ] || fail "window height $win_h leaves no room for the menu bar"
client_x=0
shot=0

# Takes a screenshot and counts the 64 disc centres into b (black), w (white) and other (neither
# black, white nor the board's green).
count_discs() {
  shot=$((shot + 1))
  xlib_screenshot "$win" "$work/shot$shot.rgb" "$work/import.log" "$win_w" "$win_h" || case $? in
    1) fail "screenshot failed (see $work/import.log)" ;;
    *) fail "screenshot $work/shot$shot.rgb has an unexpected size" ;;
  esac
  read -r b w other <<<"$(xlib_count_discs "$work/shot$shot.rgb" "$win_w" "$client_x" "$client_y")"
}

# Waits until the screen shows the given numbers of discs.
expect_discs() {
  local want_b=$1 want_w=$2 what=$3
  for _ in $(seq 50); do
    count_discs
    if [ "$b" -eq "$want_b" ] && [ "$w" -eq "$want_w" ] && [ "$other" -eq 0 ]; then
      echo "e2e: $what: $b black, $w white discs"
      return 0
    fi
    sleep 0.1
  done
  import -window "$win" "$work/failure.png" 2>/dev/null || true
  fail "$what: expected $want_b black and $want_w white discs, saw $b black, $w white and" \
    "$other centres of another colour (screenshot $work/failure.png)"
}

expect_discs 0 0 "before the first game"

click_start
expect_discs 2 2 "after Start"

# Black plays (2,4); (3,4) turns black.
click_cell 2 4
expect_discs 3 3 "after Black's move and the computer's reply"
# Black's own disc stays black: no reply of White can bracket (2,4). The disc that (2,4) turned,
# (3,4), may be turned back by White's reply, so only the counts speak for it.
count_discs
px=$(cell_pixel "$work/shot$shot.rgb" 2 4)
[ "$px" = "0,0,0" ] || fail "cell (2,4) shows rgb($px), expected Black's disc"

click_end
e2e_wait_exit 100 "End(&X)"
echo "e2e: program ended with exit code 0"

# Without a window manager both windows stay where they were placed: the main window at the
# observed position (the default 50,50), the never-shown record window at its default 500,50.
[ "$win_x,$win_y" = "50,50" ] || fail "main window placed at $win_x,$win_y, expected 50,50"
[ -f "$ini" ] || fail "no Vtl.ini written in the current folder $work/cwd"
e2e_ini 0 1 "$win_x" "$win_y" 0 500 50 >"$work/expected.ini"
e2e_check_ini "after End(&X)"
e2e_check_only_ini
echo "e2e: Vtl.ini as expected"
echo "e2e: PASS"
