#!/usr/bin/env bash
# The end-to-end scripts leave the files of the person who runs them alone. A made-up person's
# home holds their options (the unfinished game resumed, legal moves shown), a kept game and a
# cache with openbox's log; with HOME and the XDG folders pointing there as in their session
# (some set, the cache's and state's left to their defaults under HOME), the real program's
# script and the window manager's must pass, and every file and folder there must then be as
# before, byte for byte, with nothing added or removed.
# Usage: home_e2e.sh PATH_TO_VANTOLI
set -euo pipefail
# shellcheck source=tests/e2e/harness.sh
source "$(dirname "$0")/harness.sh"

e2e_begin home "${1:-}" "" find sha256sum
scripts=(run wm)

person="$work/person"
mkdir -p "$person/home/.config/vantoli" "$person/home/.local/share/vantoli" \
  "$person/home/.cache/openbox" "$person/run"
chmod 700 "$person/run"
printf '%s\n' "[Board]" "ShowLegalMoves=true" "" "[Game]" "ResumeUnfinished=true" \
  >"$person/home/.config/vantoli/vantoli.conf"
printf '%s\n' "Vantoli unfinished game 1" "Black=0" "White=1" "Moves=f5d6c3" \
  >"$person/home/.local/share/vantoli/unfinished-game.txt"
echo "an earlier session's log" >"$person/home/.cache/openbox/openbox.log"

# One line per entry under the person's folder: its path and its bytes' digest, or its kind.
snapshot() {
  local path
  (cd "$person" && find . -mindepth 1 | LC_ALL=C sort) | while IFS= read -r path; do
    if [ -f "$person/$path" ] && [ ! -L "$person/$path" ]; then
      echo "$path $(sha256sum <"$person/$path" | cut -d' ' -f1)"
    else
      echo "$path $(stat -c %F "$person/$path")"
    fi
  done
}
snapshot >"$work/before.txt"

failed=()
for script in "${scripts[@]}"; do
  rc=0
  env -u XDG_CACHE_HOME -u XDG_STATE_HOME HOME="$person/home" \
    XDG_CONFIG_HOME="$person/home/.config" XDG_DATA_HOME="$person/home/.local/share" \
    XDG_RUNTIME_DIR="$person/run" "$(dirname "$0")/${script}_e2e.sh" "$prog" \
    >"$work/$script.log" 2>&1 || rc=$?
  if [ "$rc" -eq 0 ]; then
    echo "home: ${script}_e2e.sh passed in the person's session"
  else
    echo "--- ${script}_e2e.sh, exit code $rc ---" >&2
    cat "$work/$script.log" >&2
    failed+=("${script}_e2e.sh")
  fi
done

snapshot >"$work/after.txt"
if ! diff -u "$work/before.txt" "$work/after.txt" >"$work/changes.diff"; then
  cat "$work/changes.diff" >&2
  fail "the person's files changed (above: - before, + after)"
fi
[ ${#failed[@]} -eq 0 ] || fail "failed in the person's session: ${failed[*]}"
echo "home: the person's $(wc -l <"$work/before.txt") files and folders are as they were"
echo "home: PASS"
