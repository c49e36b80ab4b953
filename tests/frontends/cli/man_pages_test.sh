#!/usr/bin/env bash
# Each manual page renders with every groff warning on and none given.
# Usage: man_pages_test.sh PAGE...
set -uo pipefail

[ $# -gt 0 ] || { echo "usage: man_pages_test.sh PAGE..." >&2; exit 2; }
failed=0
for page in "$@"; do
  # groff exits 0 on warnings: what it prints is the verdict.
  if ! warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1) || [ -n "$warnings" ]; then
    echo "FAILED: $page" >&2
    echo "$warnings" >&2
    failed=1
  fi
  # The page must name its command, so that whatis and apropos find it.
  name=$(basename "$page" .6)
  if ! LC_ALL=C.UTF-8 groff -man -Tascii -P-cbou "$page" 2>/dev/null | grep -qE "^ +$name +- "; then
    echo "FAILED: $page has no NAME line for $name" >&2
    failed=1
  fi
done
exit "$failed"
