# The frame of the scripts that drive the real program under an Xvfb of their own: the program
# to run, a work folder kept when the script fails, with HOME and the XDG folders in it, a fail()
# that reports and exits, the Xvfb, the program started in a fresh current folder, and the usual
# keys and clicks on its windows.
# Sourced, not run, in place of xlib.sh: source "$(dirname "$0")/harness.sh".
# Sets and uses: e2e_name (the prefix of messages), prog, work, ini (the Vtl.ini the program
# reads and writes), prog_pid, e2e_scale, and after e2e_main_window win, win_x, win_y, win_w,
# win_h and client_y (the client area's top in the window, under the menu bar).
# shellcheck shell=bash
# shellcheck source=tests/e2e/xlib.sh
source "$(dirname "${BASH_SOURCE[0]}")/xlib.sh"
# shellcheck source=tests/support/scratch_env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/scratch_env.sh"

e2e_name=""
prog=""
work=""
ini=""
prog_pid=""
# Device pixels per layout pixel: a script that runs the program scaled sets it before
# e2e_main_window, and the clicks below follow.
e2e_scale=1
# Further processes for the exit trap to end after the program and before the Xvfb.
e2e_stop_after=()

# Takes the program from the script's first argument, checks the tools, makes the work folder
# and sets the exit trap. HINT follows a missing tool's name. HOME and the XDG folders then lie
# in the work folder, so that neither the program nor a window manager reads or writes the files
# of the person who runs the test: their options, their kept game, their caches.
e2e_begin() { # name, script's first argument, hint, tools...
  e2e_name=$1
  [ -n "$2" ] || {
    echo "usage: $(basename "$0") PATH_TO_VANTOLI" >&2
    exit 2
  }
  prog=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
  [ -x "$prog" ] || {
    echo "$e2e_name: not an executable: $prog" >&2
    exit 2
  }
  xlib_need_tools "$e2e_name" "$3" "${@:4}"
  work=$(mktemp -d "${TMPDIR:-/tmp}/vtl-$e2e_name.XXXXXX")
  mkdir "$work/cwd"
  ini="$work/cwd/Vtl.ini"
  scratch_env "$work/env"
  # Refuse to go on unless the settings and data folders are the scratch ones.
  local d
  for d in "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"; do
    case $d in
      "$work"/env/*) ;;
      *)
        echo "$e2e_name: $d is not a scratch folder" >&2
        exit 2
        ;;
    esac
  done
  trap e2e_cleanup EXIT
  trap 'exit 130' INT TERM
}

e2e_cleanup() {
  local rc=$?
  xlib_stop "$prog_pid" ${e2e_stop_after[@]+"${e2e_stop_after[@]}"}
  if [ "$rc" -ne 0 ]; then echo "$e2e_name: files kept in $work" >&2; else rm -rf "$work"; fi
}

# What a script adds to a failure's report, before the program's output; redefined after
# sourcing, e.g. as e2e_root_shot.
e2e_fail_hook() { :; }

fail() {
  echo "$e2e_name: FAIL: $*" >&2
  e2e_fail_hook || true
  if [ -s "$work/program.log" ]; then
    echo "--- program output ---" >&2
    cat "$work/program.log" >&2
  fi
  exit 1
}

# Prints every thread's stack of a program that should have ended, when gdb is at hand.
e2e_backtraces() {
  command -v gdb >/dev/null || return 0
  echo "--- the program's threads ---" >&2
  timeout 60 gdb -p "$prog_pid" -batch -nx -ex "thread apply all bt" >&2 2>/dev/null || true
}

# Keeps the whole screen in the work folder, for a failure that a window's picture misses.
e2e_root_shot() {
  import -window root "$work/failure.png" 2>/dev/null || true
}

# Starts the Xvfb with one screen of SIZE on the first free display of those given, or on
# one that Xvfb picks itself, and exports DISPLAY.
e2e_start_xvfb() { # size, [display numbers...]
  local rc=0
  xlib_start_xvfb "$work" "$@" || rc=$?
  [ "$rc" -eq 0 ] && return 0
  [ $# -lt 2 ] || fail "no Xvfb on a free display of $2..${!#} (see $work/xvfb.log)"
  [ "$rc" -eq 1 ] && fail "Xvfb did not start (see $work/xvfb.log)"
  fail "Xvfb reported no display within 10 s"
}

# The ten CR LF lines of a Vtl.ini, on the standard output.
e2e_ini() { # black, white, main x, y, record shown, record x, y
  printf '%s\r\n' "[Players]" "BlackPlayer=$1" "WhitePlayer=$2" "[MainForm]" "XPos=$3" "YPos=$4" \
    "RecordShow=$5" "[FormRecord]" "XPos=$6" "YPos=$7"
}

# Starts the program in the work folder's cwd, its output appended to program.log.
e2e_launch() {
  (cd "$work/cwd" && exec env QT_QPA_PLATFORM=xcb "$prog") >>"$work/program.log" 2>&1 &
  prog_pid=$!
}

# Waits for the main window and takes its place and size. Without a window manager it has no
# frame: the client area (376 x 291 at scale 1) fills its bottom, under the menu bar.
e2e_main_window() {
  win=$(xlib_find_window '^Vantoli$' 15)
  [ -n "$win" ] || fail "the main window 'Vantoli' was not mapped within 15 s"
  # shellcheck disable=SC2034  # the place is for the scripts that check it
  read -r win_x win_y win_w win_h <<<"$(xlib_window_geometry "$win")"
  client_y=$((win_h - 291 * e2e_scale))
}

# Starts openbox on the script's Xvfb and waits until it manages the screen.
e2e_start_openbox() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  e2e_stop_after+=($!)
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start"
}

# Starts the program on a Vtl.ini with these players and the default places, kept as
# expected.ini for e2e_check_ini.
e2e_start() { # black, white
  e2e_ini "$1" "$2" 50 50 0 500 50 >"$work/expected.ini"
  cp "$work/expected.ini" "$ini"
  e2e_launch
  e2e_main_window
}

# Waits up to TRIES times 0.1 s for the program to end after WHAT; fails unless it ended with
# exit code 0.
e2e_wait_exit() { # tries, what
  local rc=0
  if ! xlib_wait_ended "$prog_pid" "$1" 0.1; then
    e2e_root_shot
    e2e_backtraces
    fail "the program did not end within $(($1 / 10)) s after $2"
  fi
  wait "$prog_pid" || rc=$?
  prog_pid=""
  [ "$rc" -eq 0 ] || fail "the program ended with exit code $rc after $2"
}

# Fails unless Vtl.ini is expected.ini to the byte.
e2e_check_ini() { # what
  cmp -s "$work/expected.ini" "$ini" && return 0
  echo "--- expected ---" >&2
  cat -A "$work/expected.ini" >&2
  echo "--- written ---" >&2
  cat -A "$ini" >&2
  fail "$1: Vtl.ini differs from the expected ten CR LF lines"
}

# Fails unless Vtl.ini is all the program left in its current folder.
e2e_check_only_ini() {
  [ "$(ls -A "$work/cwd")" = "Vtl.ini" ] || fail "unexpected files: $(ls -A "$work/cwd")"
}

# Sends keys to a window, each 150 ms after the last, and leaves it 0.3 s to act on them.
keys_to() { # window, keys...
  local w=$1
  shift
  xdotool windowfocus --sync "$w" 2>>"$work/xdotool.log" || true
  xdotool key --delay 150 "$@" 2>>"$work/xdotool.log" || fail "xdotool key $* failed"
  sleep 0.3
}
keys() { keys_to "$win" "$@"; }

# Turns options on from the Option menu by their accelerator keys, and sets conf to the options
# file, which must then exist.
e2e_options_on() { # keys...
  local k
  for k in "$@"; do keys alt+o "$k"; done
  conf="$XDG_CONFIG_HOME/vantoli/vantoli.conf"
  [ -f "$conf" ] || fail "no options stored in $conf"
}

click_at() { # window, x, y
  xlib_click "$1" "$2" "$3" 0.05 2>>"$work/xdotool.log" || fail "xdotool click at $2,$3 failed"
}
# A click at a point of the main window's client area, in layout pixels.
click() { click_at "$win" $(($1 * e2e_scale)) $((client_y + $2 * e2e_scale)); }
click_start() { click $((288 + 36)) $((8 + 12)); }
click_end() { click $((288 + 36)) $((256 + 12)); }
# A click at the centre of the board's cell in COLUMN and ROW, 0 to 7: the board lies at
# (17, 17) of the client area in cells of 32 pixels. Like every click it comes from a
# neighbouring pixel, so a second click on the same cell is seen as well.
click_cell() { # column, row
  [[ "$1" =~ ^[0-7]$ && "$2" =~ ^[0-7]$ ]] || fail "click_cell: no cell ($1, $2)"
  click $((17 + 32 * $1 + 16)) $((17 + 32 * $2 + 16))
}

# Prints the colour, as "r,g,b", at the centre of the disc in COLUMN and ROW of a screenshot of
# the main window at scale 1, or DX pixels right of it: a disc is 25 pixels wide at (20, 20) of
# its cell.
cell_pixel() { # screenshot, column, row, [dx]
  xlib_pixel "$1" "$win_w" $((32 + 32 * $2 + ${4:-0})) $((client_y + 32 + 32 * $3))
}

# Prints the number of discs on the board.
discs() {
  local b w
  xlib_screenshot "$win" "$work/shot.rgb" "$work/import.log" || fail "screenshot failed"
  read -r b w _ <<<"$(xlib_count_discs "$work/shot.rgb" "$win_w" 0 "$client_y")"
  echo $((b + w))
}

# Answers the program's modal box, if one shows, with Return. Without a window manager nothing
# gives the box the keyboard, so it is focused first.
e2e_answer_box() {
  local id
  for id in $(xdotool search --onlyvisible --class vantoli 2>/dev/null || true); do
    [ "$id" = "$win" ] && continue
    xdotool windowfocus --sync "$id" 2>>"$work/xdotool.log" || continue
    xdotool key Return 2>>"$work/xdotool.log" || true
  done
}

# Ends the program with the given command and checks Vtl.ini. A pass or the result may hold the
# program in its modal box: that is answered with Return, and the command given again.
e2e_end_and_check() { # what, command...
  local what=$1
  shift
  "$@"
  for _ in 1 2 3; do
    xlib_wait_ended "$prog_pid" 30 0.1 && break
    e2e_answer_box
    sleep 0.2
    "$@"
  done
  e2e_wait_exit 20 "$what"
  e2e_check_ini "$what"
  echo "$e2e_name: $what: ended with a complete Vtl.ini"
}
