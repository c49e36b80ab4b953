#!/usr/bin/env bash
# Animate moves, Sounds and Board size in the real program under Xvfb, each turned on through the
# Option menu with the keyboard: 200 % doubles the client area, clicks at the centres of the
# larger cells play a game of two persons whose discs turn and settle as without animation, the
# sounds (with no audio device here) change nothing and say nothing, and the choices land in
# the options file, never in "Vtl.ini".
# Usage: feel_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin feel "${1:-}" "" Xvfb xdotool xwininfo import
e2e_fail_hook() { e2e_root_shot; }
e2e_start_xvfb 1280x1024x24 {70..79}
e2e_start 0 0 # two persons: every move below is the test's own
[ "$win_w" -eq 376 ] || fail "window width $win_w at 100 %, expected 376"
e2e_options_on a s
grep -qx 'AnimateMoves=true' "$conf" || fail "Animate moves not on in $conf"
grep -qx 'Sounds=true' "$conf" || fail "Sounds not on in $conf"

# Option(&O) → Board size(&Z) opens on its first item, 100 %; two down is 200 %.
keys alt+o z Down Down Return
for _ in $(seq 30); do
  read -r win_x win_y win_w win_h <<<"$(xlib_window_geometry "$win")"
  [ "$win_w" -eq 752 ] && break
  sleep 0.1
done
echo "feel: window ${win_w}x$win_h at 200 %"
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
# The discs of a screenshot, as "black white".
count_discs() {
  xlib_screenshot "$win" "$work/shot.rgb" "$work/import.log" "$win_w" "$win_h" ||
    fail "screenshot failed"
  local black=0 white=0 x y
  for x in 0 1 2 3 4 5 6 7; do
    for y in 0 1 2 3 4 5 6 7; do
      case "$(xlib_pixel "$work/shot.rgb" "$win_w" $(((17 + 32 * x + 16) * 2)) \
        $((client_y + (17 + 32 * y + 16) * 2)))" in
        0,0,0) black=$((black + 1)) ;;
        255,255,255) white=$((white + 1)) ;;
      esac
    done
  done
  echo "$black $white"
}

# f5 d6 c3 d3 c4, each waited for until its turned discs have settled.
expected=("4 1" "3 3" "5 2" "4 4" "6 3")
i=0
for cell in "5 3" "3 2" "2 5" "3 5" "2 4"; do
  read -r x y <<<"$cell"
  click_cell "$x" "$y"
  for _ in $(seq 40); do [ "$(count_discs)" = "${expected[$i]}" ] && break; sleep 0.1; done
  [ "$(count_discs)" = "${expected[$i]}" ] ||
    fail "after move $((i + 1)) at ($x, $y): discs $(count_discs), expected ${expected[$i]}"
  i=$((i + 1))
done
echo "feel: five moves at the larger cells' centres, every disc turned and settled"
[ "$(xdotool search --onlyvisible --name . 2>/dev/null | wc -l)" -le 2 ] ||
  fail "a window more than the game's: $(xdotool search --onlyvisible --name . getwindowname %@)"

click_end
e2e_wait_exit 100 End
e2e_check_ini "after End"
conf="$XDG_CONFIG_HOME/vantoli/vantoli.conf"
grep -qx 'Scale=200' "$conf" 2>/dev/null || { cat "$conf" >&2; fail "200 % not stored in $conf"; }
echo "feel: PASS"
