#!/usr/bin/env bash
# The real program under valgrind's memcheck, on its own Xvfb, driven by xdotool: Start, one move
# and the computer's reply, a save through the record window's save dialog, a new game, a load of
# that file and a second save (the two files must be equal, so the load really filled the list),
# then End(&X). Fails on a definite leak or on any memory error that qt.supp does not name.
# Usage: scripts/memcheck.sh            (builds build/memcheck first)
#        VTL_MEMCHECK_GEN=1 scripts/memcheck.sh   also writes suppressions for every report
set -euo pipefail
# shellcheck source=tests/e2e/xlib.sh
source "$(dirname "$0")/../tests/e2e/xlib.sh"
# shellcheck source=tests/support/scratch_env.sh
source "$(dirname "$0")/../tests/support/scratch_env.sh"
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/memcheck"
supp="$root/tools/valgrind/qt.supp"
jobs=${VTL_JOBS:-2}

xlib_need_tools memcheck " (scripts/deps.sh test installs it)" valgrind Xvfb xdotool xwininfo import

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTL_BUILD_UI=ON \
  -DVTL_BUILD_TESTS=OFF -DVTL_BUILD_BENCH=OFF -DVTL_SANITIZE=OFF >/dev/null
cmake --build "$build" -j"$jobs" --target vantoli
prog="$build/src/vantoli"

work=$(mktemp -d "${TMPDIR:-/tmp}/vtl-memcheck.XXXXXX")
# The program reads and writes its options and kept game there, never the person's own.
scratch_env "$work/env"
log="$work/valgrind.log"
prog_pid=""
win=""

cleanup() {
  local rc=$?
  xlib_stop "$prog_pid"
  if [ "$rc" -eq 0 ]; then
    rm -rf "$work"
  else
    echo "memcheck: files kept in $work" >&2
  fi
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "memcheck: FAIL: $*" >&2
  [ -n "$win" ] && import -window root "$work/failure.png" 2>/dev/null &&
    echo "memcheck: screenshot $work/failure.png" >&2
  exit 1
}

xlib_start_xvfb "$work" 1280x1024x24 || case $? in
  1) fail "Xvfb did not start (see $work/xvfb.log)" ;;
  *) fail "Xvfb reported no display within 10 s" ;;
esac
echo "memcheck: Xvfb on $DISPLAY, work folder $work"

gen=()
[ "${VTL_MEMCHECK_GEN:-0}" = 1 ] && gen=(--gen-suppressions=all)
mkdir "$work/cwd"
start=$(date +%s)
(cd "$work/cwd" && exec env QT_QPA_PLATFORM=xcb valgrind --tool=memcheck --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite --error-exitcode=97 \
  --num-callers=40 --child-silent-after-fork=yes --suppressions="$supp" "${gen[@]}" \
  --log-file="$log" "$prog") \
  >"$work/program.log" 2>&1 &
prog_pid=$!

# Under memcheck everything runs many times slower: wait generously.
win=$(xlib_find_window '^Vantoli$' 180)
[ -n "$win" ] || fail "the main window was not mapped within 180 s"
echo "memcheck: main window up after $(($(date +%s) - start)) s"
geom=$(xlib_window_geometry "$win")
read -r _ _ win_w win_h <<<"$geom"
client_y=$((win_h - 291)) # no window manager: the client area is the bottom of the window

click() { # window, x, y in the window
  xlib_click "$1" "$2" "$3" 0.2 || fail "xdotool could not click at $2,$3"
}

# Counts the disc centres on the board: b black, w white.
count_discs() {
  xlib_screenshot "$win" "$work/shot.rgb" "$work/import.log" || return 1
  b=0 w=0
  local x y px
  for x in 0 1 2 3 4 5 6 7; do
    for y in 0 1 2 3 4 5 6 7; do
      px=$(xlib_pixel "$work/shot.rgb" "$win_w" $((32 + 32 * x)) $((client_y + 32 + 32 * y)))
      case $px in 0,0,0) b=$((b + 1)) ;; 255,255,255) w=$((w + 1)) ;; esac
    done
  done
}
wait_discs() { # black, white, what
  for _ in $(seq 120); do
    count_discs && [ "$b" -eq "$1" ] && [ "$w" -eq "$2" ] && return 0
    sleep 0.5
  done
  fail "$3: expected $1 black and $2 white discs, saw $b and $w"
}
# Waits until a file has been written.
wait_file() {
  for _ in $(seq 120); do
    [ -s "$1" ] && return 0
    sleep 0.5
  done
  fail "$1 was not written"
}
# Types a name into the file dialog that has just opened, then accepts it.
answer_dialog() { # name, title pattern
  local dlg
  dlg=$(xlib_find_window "$2" 120)
  [ -n "$dlg" ] || fail "the file dialog '$2' did not open"
  sleep 2 # the dialog fills its file list after it is shown
  xdotool windowfocus --sync "$dlg" 2>/dev/null || true
  xdotool key --clearmodifiers ctrl+a && xdotool type --delay 50 "$1" && sleep 0.5 &&
    xdotool key Return || fail "could not type into the file dialog"
}
# Accepts the "create a new file?" question with its default button, Yes.
answer_question() {
  local box=""
  for _ in $(seq 120); do
    box=$(xdotool search --onlyvisible --name '^Vantoli$' 2>/dev/null | grep -vx "$win" |
      head -n1) || true
    [ -n "$box" ] && break
    sleep 0.5
  done
  [ -n "$box" ] || fail "no question before creating the file"
  sleep 1
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return || fail "could not answer the question before creating the file"
}

click "$win" $((288 + 36)) $((client_y + 8 + 12)) # Start(&S)
wait_discs 2 2 "after Start"
click "$win" $((17 + 32 * 2 + 16)) $((client_y + 17 + 32 * 4 + 16)) # Black at (2,4)
wait_discs 3 3 "after Black's move and the computer's reply"
echo "memcheck: one move and the reply played"

# Record(&R) -> Show(&S) opens the record window. The menu may open late under memcheck and
# miss the second key, so the keys are sent again until the window is there.
rec=""
for _ in 1 2 3 4 5; do
  xdotool key Escape Escape 2>>"$work/xdotool.log" || true
  xdotool windowfocus --sync "$win" 2>>"$work/xdotool.log" || true
  xdotool key --clearmodifiers alt+r 2>>"$work/xdotool.log" || true
  sleep 2
  xdotool key s 2>>"$work/xdotool.log" || true
  rec=$(xlib_find_window '^戦跡$' 20)
  [ -n "$rec" ] && break
done
[ -n "$rec" ] || fail "the record window did not open after Record(&R) -> Show(&S)"
sleep 1

click "$rec" $((152 + 60)) $((464 + 12)) # 保存
answer_dialog game1 '^Save As$'
answer_question
wait_file "$work/cwd/game1.vtl"
[ "$(stat -c %s "$work/cwd/game1.vtl")" -eq 32 ] ||
  fail "game1.vtl holds $(stat -c %s "$work/cwd/game1.vtl") bytes, expected two 16-byte moves"
echo "memcheck: saved game1.vtl"

click "$win" $((288 + 36)) $((client_y + 8 + 12)) # a new game empties the list
wait_discs 2 2 "after the second Start"
click "$rec" $((16 + 60)) $((464 + 12)) # 読み込み
answer_dialog game1.vtl '^Open$'
sleep 3
click "$rec" $((152 + 60)) $((464 + 12)) # 保存
answer_dialog game2 '^Save As$'
answer_question
wait_file "$work/cwd/game2.vtl"
sleep 1
cmp -s "$work/cwd/game1.vtl" "$work/cwd/game2.vtl" ||
  fail "the list saved after loading game1.vtl differs from game1.vtl"
echo "memcheck: loaded game1.vtl and saved it again as game2.vtl, byte for byte"

click "$win" $((288 + 36)) $((client_y + 256 + 12)) # End(&X)
xlib_wait_ended "$prog_pid" 600 0.5 ||
  fail "the program did not end within 300 s after End(&X)"
rc=0
wait "$prog_pid" || rc=$?
prog_pid=""
elapsed=$(($(date +%s) - start))
[ -f "$work/cwd/Vtl.ini" ] || fail "no Vtl.ini written at the end"

grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost" "$log" || true
echo "memcheck: program under valgrind for $elapsed s, exit code $rc"
case $rc in
  0) echo "memcheck: PASS (no definite leak, no memory error)" ;;
  97) fail "valgrind reported errors: see $log" ;;
  *) fail "the program ended with exit code $rc (log $log)" ;;
esac
