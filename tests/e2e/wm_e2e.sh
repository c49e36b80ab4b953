#!/usr/bin/env bash
# The windows under a real window manager (openbox), where frames, gravity and minimising
# differ from a bare X server: the stored positions are the frames' corners and come back
# unchanged run after run, a moved window is stored where its frame stands, and a minimised
# record window comes back with Record -> Show.
# Usage: wm_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin wm "${1:-}" " (the test command installs it)" Xvfb xdotool xwininfo xprop openbox
e2e_start_xvfb 1280x1024x24 {80..89}
e2e_start_openbox

# Prints the outer frame's top-left corner of a client window: its client corner less the
# left and top frame extents that the window manager announces.
frame_corner() { # window id
  local x y extents left top
  read -r x y _ _ <<<"$(xlib_window_geometry "$1")"
  for _ in $(seq 50); do
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
    [ -n "$extents" ] && break
    sleep 0.1
  done
  [ -n "$extents" ] || return 1
  IFS=', ' read -r left _ top _ <<<"$extents"
  echo "$((x - left)),$((y - top))"
}

start() {
  e2e_launch
  e2e_main_window
  main=$win
  sleep 0.3  # let the window manager settle the frame
}

# Sends a menu's access keys to the main window, e.g. "alt+r s".
menu_keys() {
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$1" && sleep 0.3 && xdotool key "$2" && sleep 0.3
}

end_program() {
  menu_keys alt+g x
  e2e_wait_exit 100 End
}

record_window() { xlib_find_window '^戦跡$' "$1"; }
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }

expect_ini() { # main x, y, mark, record x, y, what
  e2e_ini 0 1 "$1" "$2" "$3" "$4" "$5" >"$work/expected.ini"
  e2e_check_ini "$6"
  echo "wm: $6: Vtl.ini as expected"
}

# 1. No settings file: the frames stand at the defaults, and two runs write them back unchanged.
for run in 1 2; do
  start
  corner=$(frame_corner "$main") || fail "no frame extents on the main window"
  [ "$corner" = "50,50" ] || fail "run $run: the main window's frame stands at $corner, not 50,50"
  end_program
  expect_ini 50 50 0 500 50 "run $run without changes"
done

# 2. Stored positions elsewhere, the record window shown: its frame stands where stored; it is
# minimised, and Show brings it back; then it is moved, and the file follows the frame.
printf '%s\r\n' "[Players]" "BlackPlayer=0" "WhitePlayer=1" "[MainForm]" "XPos=120" "YPos=80" \
  "RecordShow=0" "[FormRecord]" "XPos=530" "YPos=60" >"$ini"
start
[ "$(frame_corner "$main")" = "120,80" ] || fail "main frame at $(frame_corner "$main"), not 120,80"
menu_keys alt+r s
rec=$(record_window 10)
[ -n "$rec" ] || fail "Record -> Show did not map the record window"
[ "$(frame_corner "$rec")" = "530,60" ] || fail "record frame at $(frame_corner "$rec"), not 530,60"

xdotool windowminimize --sync "$rec" || fail "xdotool could not minimise the record window"
viewable "$rec" && fail "the record window is still viewable after minimising"
menu_keys alt+r s
for _ in $(seq 30); do viewable "$rec" && break; sleep 0.1; done
viewable "$rec" || fail "Record -> Show left the minimised record window off the screen"
echo "wm: a minimised record window came back with Show"

xdotool windowmove --sync "$rec" 600 120 2>/dev/null || xdotool windowmove "$rec" 600 120
sleep 0.5
moved=$(frame_corner "$rec") || fail "no frame extents on the record window"
[ "$moved" != "530,60" ] || fail "the record window did not move"
end_program
expect_ini 120 80 1 "${moved%,*}" "${moved#*,}" "moved record window"

# 3. A run that changes nothing writes back what it read.
cp "$ini" "$work/before.ini"
start
end_program
cmp -s "$work/before.ini" "$ini" || fail "a run without changes rewrote the positions"
echo "wm: a run without changes keeps every position"
echo "wm: PASS"
