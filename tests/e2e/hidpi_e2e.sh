#!/usr/bin/env bash
# The real program at a scale factor of 2 under its own Xvfb: after Start, the four opening discs
# must be round and centred in their cells, with the board's green around them; End(&X) must
# end the program with exit code 0.
# Usage: hidpi_e2e.sh PATH_TO_VANTOLI   (VTL_HIDPI_SHOT=FILE.png keeps a screenshot)
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin hidpi "${1:-}" "" Xvfb xdotool xwininfo import
e2e_scale=2
scale=$e2e_scale
e2e_fail_hook() {
  [ -n "${win:-}" ] && import -window "$win" "$work/failure.png" 2>/dev/null &&
    echo "hidpi: screenshot $work/failure.png" >&2
}

# -displayfd lets Xvfb take a free display number itself, so this never meets another test's.
e2e_start_xvfb 1280x1024x24
export QT_ENABLE_HIGHDPI_SCALING=1 QT_SCALE_FACTOR=$scale
e2e_launch
e2e_main_window

# No window manager, so no frame: the client area (376 x 291 at 96 dpi) fills the bottom of the
# window, under the menu bar, from client_y on. Everything below is in the layout's pixels
# times the scale.
echo "hidpi: window $win size ${win_w}x$win_h on $DISPLAY"
[ "$win_w" -eq $((376 * scale)) ] || fail "window width $win_w, expected $((376 * scale))"
[ "$win_h" -gt $((291 * scale)) ] || fail "window height $win_h leaves no room for the menu bar"

# Layout point (x, y) of the client area -> device pixel of the window.
dx() { echo $(($1 * scale)); }
dy() { echo $((client_y + $1 * scale)); }

shot="$work/shot.rgb"
take_shot() {
  xlib_screenshot "$win" "$shot" "$work/import.log" "$win_w" "$win_h" || case $? in
    1) fail "screenshot failed (see $work/import.log)" ;;
    *) fail "screenshot has an unexpected size" ;;
  esac
}
# The colour at device pixel (x, y) of the last screenshot, as "r,g,b".
pixel() {
  xlib_pixel "$shot" "$win_w" "$1" "$2"
}

click_start

# The board view lies at client (17, 17) with 32-pixel cells; a disc is the 25-pixel box at
# (20 + 32x, 20 + 32y), so at scale 2 the cell of column x spans device 34 + 64x .. 97 + 64x and
# its disc 40 + 64x .. 89 + 64x, centre 65 + 64x (likewise for rows).
green="0,128,0"
errors=()
check() { # device x, device y, expected colour, what
  local got
  got=$(pixel "$1" "$2")
  [ "$got" = "$3" ] || errors+=("$4 at device ($1,$2): rgb($got), expected rgb($3)")
}
check_cell() { # column, row, disc colour, name
  local x=$1 y=$2 want=$3 name=$4
  local cx=$(($(dx 17) + 64 * x)) cy=$(($(dy 17) + 64 * y)) # the cell's top-left grid line
  local mx=$((cx + 31)) my=$((cy + 31))                     # the disc's centre
  check $mx $my "$want" "$name centre of ($x,$y)"
  # 20 device pixels from the centre along both axes: inside a disc of radius 25.
  check $((mx - 20)) $my "$want" "$name left of ($x,$y)"
  check $((mx + 20)) $my "$want" "$name right of ($x,$y)"
  check $mx $((my - 20)) "$want" "$name top of ($x,$y)"
  check $mx $((my + 20)) "$want" "$name bottom of ($x,$y)"
  # The corners of the disc's own box lie outside a round disc; the cell's corners are green.
  local c
  for c in "7 7" "55 7" "7 55" "55 55" "3 3" "60 3" "3 60" "60 60"; do
    read -r ox oy <<<"$c"
    check $((cx + ox)) $((cy + oy)) "$green" "board green near a corner of ($x,$y)"
  done
}

for _ in $(seq 50); do
  take_shot
  errors=()
  check_cell 3 3 "0,0,0" black
  check_cell 4 4 "0,0,0" black
  check_cell 3 4 "255,255,255" white
  check_cell 4 3 "255,255,255" white
  # An empty cell next to them stays all green at its centre.
  check_cell 2 2 "$green" empty
  [ ${#errors[@]} -eq 0 ] && break
  sleep 0.1
done
if [ ${#errors[@]} -ne 0 ]; then
  printf 'hidpi:   %s\n' "${errors[@]}" >&2
  fail "the opening discs are not drawn round and centred at scale $scale"
fi
echo "hidpi: the four opening discs are round and centred in their cells at scale $scale"
# VTL_HIDPI_SHOT=FILE.png keeps a picture of the window to look at.
[ -n "${VTL_HIDPI_SHOT:-}" ] && import -window "$win" "$VTL_HIDPI_SHOT"

click_end
e2e_wait_exit 100 "End(&X)"
[ -f "$ini" ] || fail "no Vtl.ini written in the current folder"
echo "hidpi: PASS"
