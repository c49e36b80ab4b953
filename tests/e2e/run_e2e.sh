#!/usr/bin/env bash
# End-to-end run of the real program under its own Xvfb: start, play one move against the
# computer, end with "End(&X)", then check the settings file it wrote.
# Usage: run_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/xlib.sh
source "$(dirname "$0")/xlib.sh"

prog=${1:?usage: run_e2e.sh PATH_TO_VANTOLI}
prog=$(cd "$(dirname "$prog")" && pwd)/$(basename "$prog")
[ -x "$prog" ] || { echo "e2e: not an executable: $prog" >&2; exit 2; }
xlib_need_tools e2e "" Xvfb xdotool xwininfo import

work=$(mktemp -d "${TMPDIR:-/tmp}/vtl-e2e.XXXXXX")
prog_pid=""
keep_work=0

cleanup() {
  local rc=$?
  xlib_stop "$prog_pid"
  if [ "$rc" -ne 0 ] || [ "$keep_work" -eq 1 ]; then
    echo "e2e: files kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "e2e: FAIL: $*" >&2
  if [ -n "$prog_pid" ] && ! kill -0 "$prog_pid" 2>/dev/null; then
    local prc=0
    wait "$prog_pid" || prc=$?
    prog_pid=""
    echo "e2e: the program has already ended, exit code $prc" >&2
  fi
  if [ -s "$work/program.log" ]; then
    echo "--- program output ---" >&2
    cat "$work/program.log" >&2
  fi
  keep_work=1
  exit 1
}

# A display of our own: the first of 90..99 without a socket or lock file (not :0, which other
# scripts may take for theirs). Xvfb reports the number on fd 3 once it accepts connections; if
# another server took the number meanwhile, this one exits and the next number is tried.
xlib_start_xvfb "$work" 1024x768x24 {90..99} ||
  fail "no Xvfb could be started on a free display of 90..99 (see $work/xvfb.log)"
echo "e2e: Xvfb on $DISPLAY"

# A fresh current folder, so the settings file is written there and nowhere else.
mkdir "$work/cwd"
(cd "$work/cwd" && exec env QT_QPA_PLATFORM=xcb "$prog") >"$work/program.log" 2>&1 &
prog_pid=$!

win=$(xlib_find_window '^Vantoli$' 15)
[ -n "$win" ] || fail "the main window 'Vantoli' was not mapped within 15 s"

# Without a window manager the window has no frame: its X geometry is the outer one, and the
# client area (fixed 376 x 291) lies directly under the menu bar, at the bottom of the window.
geom=$(xlib_window_geometry "$win")
read -r win_x win_y win_w win_h <<<"$geom"
echo "e2e: window $win at $win_x,$win_y size ${win_w}x$win_h"
[ "$win_w" -eq 376 ] || fail "window width $win_w, expected the client width 376"
[ "$win_h" -gt 291 ] || fail "window height $win_h leaves no room for the menu bar"
client_x=0
client_y=$((win_h - 291))

shot=0
# The colour at window point (x, y) of the last screenshot, as "r,g,b".
pixel() {
  xlib_pixel "$work/shot$shot.rgb" "$win_w" "$1" "$2"
}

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

click_client() {
  xlib_click "$win" $((client_x + $1)) $((client_y + $2)) 0.05 2>>"$work/xdotool.log" ||
    fail "xdotool could not click at client $1,$2 (see $work/xdotool.log)"
}

expect_discs 0 0 "before the first game"

click_client $((288 + 36)) $((8 + 12)) # "Start(&S)"
expect_discs 2 2 "after Start"

# Black plays (2,4): the board view starts at client (17,17), a cell is 32 px; (3,4) turns black.
click_client $((17 + 32 * 2 + 16)) $((17 + 32 * 4 + 16))
expect_discs 3 3 "after Black's move and the computer's reply"
# Black's own disc stays black: no reply of White can bracket (2,4). The disc that (2,4) turned,
# (3,4), may be turned back by White's reply, so only the counts speak for it.
count_discs
px=$(pixel $((client_x + 32 + 32 * 2)) $((client_y + 32 + 32 * 4)))
[ "$px" = "0,0,0" ] || fail "cell (2,4) shows rgb($px), expected Black's disc"

click_client $((288 + 36)) $((256 + 12)) # "End(&X)"
rc=0
xlib_wait_ended "$prog_pid" 100 0.1 || fail "the program did not end within 10 s after End(&X)"
wait "$prog_pid" || rc=$?
prog_pid=""
[ "$rc" -eq 0 ] || fail "the program ended with exit code $rc"
echo "e2e: program ended with exit code 0"

# Without a window manager both windows stay where they were placed: the main window at the
# observed position (the default 50,50), the never-shown record window at its default 500,50.
[ "$win_x,$win_y" = "50,50" ] || fail "main window placed at $win_x,$win_y, expected 50,50"
ini="$work/cwd/Vtl.ini"
[ -f "$ini" ] || fail "no Vtl.ini written in the current folder $work/cwd"
printf '%s\r\n' "[Players]" "BlackPlayer=0" "WhitePlayer=1" "[MainForm]" "XPos=$win_x" \
  "YPos=$win_y" "RecordShow=0" "[FormRecord]" "XPos=500" "YPos=50" >"$work/expected.ini"
if ! cmp -s "$work/expected.ini" "$ini"; then
  echo "--- expected ---" >&2
  od -c "$work/expected.ini" >&2
  echo "--- written ---" >&2
  od -c "$ini" >&2
  fail "Vtl.ini differs from the expected ten CR LF lines"
fi
[ "$(ls -A "$work/cwd")" = "Vtl.ini" ] || fail "unexpected files in the current folder: $(ls -A "$work/cwd")"
echo "e2e: Vtl.ini as expected"
echo "e2e: PASS"
