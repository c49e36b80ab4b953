# Helpers for the scripts that drive the real program under an Xvfb of their own. Sourced, not
# run: source "$(dirname "$0")/xlib.sh". The functions report through their exit status and leave
# the messages to the caller, whose prefix and wording differ; only xlib_need_tools exits itself.
# shellcheck shell=bash

# The running Xvfb, set as soon as it is started, so that an exit trap can always stop it.
xlib_xvfb_pid=""

# Exits with status 2 and "PREFIX: missing tool: TOOL" plus HINT when a tool is not on the PATH.
xlib_need_tools() { # prefix, hint, tools...
  local prefix=$1 hint=$2 tool
  shift 2
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "$prefix: missing tool: $tool$hint" >&2
      exit 2
    }
  done
}

# Starts an Xvfb with one screen of SIZE (WxHxD) and exports its DISPLAY. Xvfb writes the number
# to WORK/display once it accepts connections, its messages to WORK/xvfb.log. Given display
# numbers, it takes the first without a socket or lock file, and the next one if another server
# took that number meanwhile; without, Xvfb picks a free number itself.
# Returns 1 when Xvfb ended before it reported a display, 2 when it reported none within 10 s.
xlib_start_xvfb() { # work folder, size, [display numbers...]
  local work=$1 size=$2 n rc=1
  shift 2
  [ $# -gt 0 ] || set -- ""
  for n in "$@"; do
    if [ -n "$n" ] && { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; }; then
      continue
    fi
    : >"$work/display"
    Xvfb ${n:+":$n"} -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$work/display" \
      2>"$work/xvfb.log" &
    xlib_xvfb_pid=$!
    rc=2
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      kill -0 "$xlib_xvfb_pid" 2>/dev/null || {
        rc=1
        break
      }
      sleep 0.1
    done
    if [ -s "$work/display" ]; then
      DISPLAY=":$(head -n1 "$work/display")"
      export DISPLAY
      return 0
    fi
    xlib_stop_xvfb
  done
  return "$rc"
}

# Ends the given processes (empty ones are skipped), one after the other, then the Xvfb, so the
# programs never lose their display while they still run. For exit traps: it never fails.
xlib_stop() { # pids...
  local pid
  for pid in "$@"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  xlib_stop_xvfb
}

# Ends the Xvfb, if one runs. Never fails.
xlib_stop_xvfb() {
  [ -n "$xlib_xvfb_pid" ] || return 0
  kill "$xlib_xvfb_pid" 2>/dev/null || true
  wait "$xlib_xvfb_pid" 2>/dev/null || true
  xlib_xvfb_pid=""
}

# Prints the id of the first visible window whose name matches PATTERN once it is mapped, or
# nothing when none is within SECONDS.
xlib_find_window() { # name pattern, seconds
  timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1 || true
}

# Prints "X Y WIDTH HEIGHT": the window's absolute top-left corner and its size.
xlib_window_geometry() { # window id
  local geom
  geom=$(xwininfo -id "$1") || return
  awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}' <<<"$geom"
}

# Saves the window's pixels to FILE as raw 8-bit RGB; import's messages go to LOG. Given a width
# and height, also checks the file's size. Returns 1 when import failed, 2 on a wrong size.
xlib_screenshot() { # window id, file, log, [width, height]
  import -window "$1" -depth 8 "rgb:$2" 2>>"$3" || return 1
  [ $# -lt 5 ] || [ "$(stat -c %s "$2")" -eq $(($4 * $5 * 3)) ] || return 2
}

# Prints the colour at (x, y) of a raw RGB picture WIDTH pixels wide, as "r,g,b".
xlib_pixel() { # file, width, x, y
  od -An -tu1 -j $((($4 * $2 + $3) * 3)) -N3 "$1" | awk '{print $1 "," $2 "," $3}'
}

# Prints "BLACK WHITE OTHER": how many of the 64 disc centres in a raw RGB screenshot WIDTH
# pixels wide are black, white, or neither black, white nor the board's green, for a main
# window whose client area starts at (CX, CY).
xlib_count_discs() { # file, width, cx, cy
  local y
  # One read of each row of centres: a disc is 25 px wide at client (20 + 32x, 20 + 32y), its
  # centre 12 px further.
  for y in 0 1 2 3 4 5 6 7; do
    od -An -v -tu1 -j $(((($4 + 32 + 32 * y) * $2 + $3 + 32) * 3)) -N $((32 * 7 * 3 + 3)) "$1"
  done | tr -s ' ' '\n' | awk 'NF {
      v[n++] = $1
    }
    END {
      b = w = other = 0
      for (row = 0; row < 8; row++)
        for (x = 0; x < 8; x++) {
          i = row * (32 * 7 * 3 + 3) + x * 32 * 3
          c = v[i] "," v[i + 1] "," v[i + 2]
          if (c == "0,0,0") b++
          else if (c == "255,255,255") w++
          else if (c != "0,128,0") other++
        }
      print b, w, other
    }'
}

# Moves the pointer next to window point (x, y), then onto it, then clicks the left button, with
# PAUSE seconds between the steps: the board takes the cell of the last pointer movement.
xlib_click() { # window id, x, y, pause
  xdotool mousemove --window "$1" $(($2 - 3)) $(($3 - 3)) && sleep "$4" &&
    xdotool mousemove --window "$1" "$2" "$3" && sleep "$4" && xdotool click 1
}

# Waits up to TRIES times PAUSE seconds for a process to end; fails when it still runs.
xlib_wait_ended() { # pid, tries, pause
  for _ in $(seq "$2"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep "$3"
  done
  ! kill -0 "$1" 2>/dev/null
}
