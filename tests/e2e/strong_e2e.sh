#!/usr/bin/env bash
# Levels 4 and 5 in the real program under Xvfb: a person against level 4 gets its replies while
# the window stays live; Start and End while the computer thinks; a level-4 game of the computer
# against itself ended midway. Every run ends at once, with exit code 0 and a complete Vtl.ini.
# Usage: strong_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/xlib.sh
source "$(dirname "$0")/xlib.sh"

prog=${1:?usage: strong_e2e.sh PATH_TO_VANTOLI}
prog=$(cd "$(dirname "$prog")" && pwd)/$(basename "$prog")
[ -x "$prog" ] || { echo "strong: not an executable: $prog" >&2; exit 2; }
xlib_need_tools strong "" Xvfb xdotool xwininfo import

work=$(mktemp -d "${TMPDIR:-/tmp}/vtl-strong.XXXXXX")
prog_pid=""
cleanup() {
  local rc=$?
  xlib_stop "$prog_pid"
  if [ "$rc" -ne 0 ]; then echo "strong: files kept in $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "strong: FAIL: $*" >&2
  [ -s "$work/program.log" ] && { echo "--- program output ---" >&2; cat "$work/program.log" >&2; }
  exit 1
}

xlib_start_xvfb "$work" 1024x768x24 {70..79} || fail "no Xvfb on a free display of 70..79"
mkdir "$work/cwd"
ini="$work/cwd/Vtl.ini"

settings() { # black, white
  printf '%s\r\n' "[Players]" "BlackPlayer=$1" "WhitePlayer=$2" "[MainForm]" "XPos=50" "YPos=50" \
    "RecordShow=0" "[FormRecord]" "XPos=500" "YPos=50" >"$work/expected.ini"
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

click() { # client x, y
  xlib_click "$win" "$1" $((client_y + $2)) 0.05 2>>"$work/xdotool.log" || fail "xdotool click failed"
}
click_start() { click $((288 + 36)) $((8 + 12)); }
click_end() { click $((288 + 36)) $((256 + 12)); }

# Prints the number of discs on the board.
discs() {
  xlib_screenshot "$win" "$work/shot.rgb" "$work/import.log" || fail "screenshot failed"
  read -r b w _ <<<"$(xlib_count_discs "$work/shot.rgb" "$win_w" 0 "$client_y")"
  echo $((b + w))
}

# Waits until at least N discs show.
wait_discs() { # n, seconds, what
  for _ in $(seq $(($2 * 10))); do
    [ "$(discs)" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "$3: fewer than $1 discs after $2 s"
}

# Once, in a CI run with another test beside it, the level-4 game ended midway did not end
# after four Ends and three Returns within 11 s; it has not come back in many runs since.
end_and_check() { # what
  click_end
  # A pass or the result may hold the program in its modal box: answer it, then End again.
  for _ in 1 2 3; do
    xlib_wait_ended "$prog_pid" 30 0.1 && break
    xdotool key Return 2>>"$work/xdotool.log" || true
    sleep 0.2
    click_end
  done
  xlib_wait_ended "$prog_pid" 20 0.1 || fail "$1: the program did not end after End"
  wait "$prog_pid" || fail "$1: the program ended with a failure"
  prog_pid=""
  cmp -s "$work/expected.ini" "$ini" || { cat -A "$ini" >&2; fail "$1: Vtl.ini is not complete"; }
  echo "strong: $1: ended with a complete Vtl.ini"
}

# A person against level 4: Black plays (2,4); White's reply comes while the window is live.
start 0 4
click_start
wait_discs 4 5 "after Start"
click $((17 + 32 * 2 + 16)) $((17 + 32 * 4 + 16))
wait_discs 6 10 "level 4's reply"
xwininfo -id "$win" >/dev/null || fail "the window does not answer"
end_and_check "a person against level 4"

# Level 5 against itself: Start again and End while it thinks.
start 5 5
click_start
sleep 0.3
click_start
sleep 0.3
end_and_check "End while level 5 thinks"

# Level 4 against itself, move by move, ended midway.
start 4 4
click_start
sleep 1
n=$(discs)
[ "$n" -gt 6 ] && [ "$n" -lt 40 ] || fail "after 1 s of a level-4 game, $n discs: not move by move"
end_and_check "a computer game at level 4 ended midway"
echo "strong: PASS"
