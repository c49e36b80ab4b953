#!/usr/bin/env bash
# The windows at 200 % on a 1024x768 screen under openbox: the main and record windows' frames
# lie whole on the screen, and the record window covers the board no more than the screen asks.
# Usage: room_e2e.sh PATH_TO_VANTOLI   (VTL_ROOM_SHOT=FILE.png keeps a picture of the screen)
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin room "${1:-}" " (the test command installs it)" Xvfb xdotool xwininfo xprop openbox import
e2e_fail_hook() { e2e_root_shot; }
e2e_start_xvfb 1024x768x24
e2e_start_openbox
mkdir -p "$XDG_CONFIG_HOME/vantoli"
printf '[Board]\nScale=200\n' >"$XDG_CONFIG_HOME/vantoli/vantoli.conf"
e2e_ini 0 1 50 50 0 500 50 >"$ini"
e2e_launch
win=$(xlib_find_window '^Vantoli$' 15)
[ -n "$win" ] || fail "the main window was not mapped"
sleep 0.5

# Prints a window's frame as "left top right bottom", from its client place and the extents
# that the window manager announces.
frame() { # window id
  local x y w h extents l r t b
  read -r x y w h <<<"$(xlib_window_geometry "$1")"
  for _ in $(seq 50); do
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
    [ -n "$extents" ] && break
    sleep 0.1
  done
  IFS=', ' read -r l r t b <<<"$extents"
  echo "$((x - l)) $((y - t)) $((x + w + r - 1)) $((y + h + b - 1))"
}
on_screen() { # what, frame
  local l t r b
  read -r l t r b <<<"$2"
  [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le 1023 ] && [ "$b" -le 767 ] ||
    fail "$1's frame ($2) leaves the 1024x768 screen"
  echo "room: $1's frame $2 lies on the screen"
}

on_screen "the main window" "$(frame "$win")"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+r && sleep 0.3 && xdotool key s && sleep 0.5
rec=$(xlib_find_window '^戦跡$' 10)
[ -n "$rec" ] || fail "Record -> Show did not map the record window"
sleep 0.5
record=$(frame "$rec")
on_screen "the record window" "$record"
# The board's right edge: client x 281 at 200 %. Without room beside it, the record window must
# stand at the screen's right edge, covering as little of the board as it can.
read -r wx _ _ _ <<<"$(xlib_window_geometry "$win")"
read -r rl _ rr _ <<<"$record"
[ "$rl" -gt $((wx + 281 * 2)) ] || [ "$rr" -eq 1023 ] ||
  fail "the record window ($record) covers more of the board than it must"
echo "room: the record window covers no more of the board than the screen asks"
[ -n "${VTL_ROOM_SHOT:-}" ] && import -window root "$VTL_ROOM_SHOT"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+g && sleep 0.3 && xdotool key x
e2e_wait_exit 100 End
echo "room: PASS"
