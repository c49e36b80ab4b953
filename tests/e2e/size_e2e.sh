#!/usr/bin/env bash
# Option → Board size in the real program under Xvfb: 200 % chosen through the menu with the
# keyboard doubles the client area, a click at the centre of a cell in the larger board places
# there, and the choice lands in the options file, never in "Vtl.ini".
# Usage: size_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin size "${1:-}" "" Xvfb xdotool xwininfo import
e2e_fail_hook() { e2e_root_shot; }
e2e_start_xvfb 1280x1024x24 {70..79}
e2e_start 0 1
[ "$win_w" -eq 376 ] || fail "window width $win_w at 100 %, expected 376"

# Option(&O) → Board size(&Z) opens on its first item, 100 %; two down is 200 %.
keys alt+o z Down Down Return
for _ in $(seq 30); do
  read -r win_x win_y win_w win_h <<<"$(xlib_window_geometry "$win")"
  [ "$win_w" -eq 752 ] && break
  sleep 0.1
done
echo "size: window ${win_w}x$win_h at 200 %"
[ "$win_w" -eq 752 ] || fail "window width $win_w at 200 %, expected 752"
[ "$win_h" -gt 582 ] || fail "window height $win_h leaves no room for the menu bar"
e2e_scale=2
client_y=$((win_h - 291 * e2e_scale))

# The colour at the centre of a cell of the board, which lies at client (17, 17) in cells of
# 32 layout pixels.
centre() { # column, row
  xlib_screenshot "$win" "$work/shot.rgb" "$work/import.log" "$win_w" "$win_h" ||
    fail "screenshot failed"
  xlib_pixel "$work/shot.rgb" "$win_w" $(((17 + 32 * $1 + 16) * 2)) \
    $((client_y + (17 + 32 * $2 + 16) * 2))
}

click_start
# The opening's four discs, in the middle of their larger cells; the cell to click is empty.
for _ in $(seq 30); do [ "$(centre 3 3)" = "0,0,0" ] && break; sleep 0.1; done
for cell in "3 3 0,0,0" "4 4 0,0,0" "3 4 255,255,255" "4 3 255,255,255" "2 4 0,128,0"; do
  read -r x y want <<<"$cell"
  [ "$(centre "$x" "$y")" = "$want" ] || fail "cell ($x, $y) after Start: $(centre "$x" "$y")"
done
click_cell 2 4
for _ in $(seq 30); do [ "$(centre 2 4)" = "0,0,0" ] && break; sleep 0.1; done
[ "$(centre 2 4)" = "0,0,0" ] || fail "no black disc in the clicked cell: $(centre 2 4)"
echo "size: the click at the larger cell's centre placed there"

click_end
e2e_wait_exit 100 End
e2e_check_ini "after End"
conf="$XDG_CONFIG_HOME/vantoli/vantoli.conf"
grep -qx 'Scale=200' "$conf" 2>/dev/null || { cat "$conf" >&2; fail "200 % not stored in $conf"; }
echo "size: PASS"
