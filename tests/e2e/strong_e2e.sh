#!/usr/bin/env bash
# Levels 4 and 5 in the real program under Xvfb: a person against level 4 gets its replies while
# the window stays live; Start and End while the computer thinks; a level-4 game of the computer
# against itself ended midway. Every run ends at once, with exit code 0 and a complete Vtl.ini.
# Usage: strong_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin strong "${1:-}" "" Xvfb xdotool xwininfo import
e2e_start_xvfb 1024x768x24 {70..79}

# Waits until at least N discs show.
wait_discs() { # n, seconds, what
  for _ in $(seq $(($2 * 10))); do
    [ "$(discs)" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "$3: fewer than $1 discs after $2 s"
}

# A level-4 game against itself ends within a few seconds, and its result box then holds the
# program: that box is answered and End given again.
end_and_check() { e2e_end_and_check "$1" click_end; }

# A person against level 4: Black plays (2,4); White's reply comes while the window is live.
e2e_start 0 4
click_start
wait_discs 4 5 "after Start"
click_cell 2 4
wait_discs 6 10 "level 4's reply"
xwininfo -id "$win" >/dev/null || fail "the window does not answer"
end_and_check "a person against level 4"

# Level 5 against itself: Start again and End while it thinks.
e2e_start 5 5
click_start
sleep 0.3
click_start
sleep 0.3
end_and_check "End while level 5 thinks"

# Level 4 against itself, move by move, ended midway.
e2e_start 4 4
click_start
sleep 0.5
# Ended straight after the picture: counting its discs takes a while on a loaded machine.
xlib_screenshot "$win" "$work/shot.rgb" "$work/import.log" || fail "screenshot failed"
end_and_check "a computer game at level 4 ended midway"
read -r b w _ <<<"$(xlib_count_discs "$work/shot.rgb" "$win_w" 0 "$client_y")"
n=$((b + w))
# The book's placements, up to 19, come at once; only a nearly full board says that the game was
# not shown move by move.
[ "$n" -gt 6 ] && [ "$n" -lt 60 ] || fail "after 0.5 s of a level-4 game, $n discs: not move by move"
echo "strong: PASS"
