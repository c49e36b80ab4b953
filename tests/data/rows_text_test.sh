#!/usr/bin/env bash
# The texts agree on the board's rows: the screen's run 8 to 1 from the top (the standard board
# mirrored), said in the README and the game's manual page; no text says that rows 1 to 8 run
# from the top without naming the standard diagram.
# Usage: rows_text_test.sh SOURCE_FOLDER
set -uo pipefail
src=${1:?usage: rows_text_test.sh SOURCE_FOLDER}
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}
texts=("$src/README.md" "$src"/docs/man/*.6 "$src/translations/vantoli_en.ts")
# Manual pages joined into plain lines, so that a phrase split over source lines is seen.
flat() { case $1 in *.6) LC_ALL=C.UTF-8 groff -man -Tascii -P-cbou "$1" 2>/dev/null ;; *) cat "$1" ;; esac |
  tr '\n' ' ' | tr -s ' '; }
for text in "${texts[@]}"; do
  flat "$text" | grep -Eqi 'rows? 1 ?(–|-|to) ?8 from the top' &&
    fail "$(basename "$text") puts row 1 at the top of the board"
done
for text in "$src/README.md" "$src/docs/man/vantoli.6"; do
  flat "$text" | grep -Eqi '8 to 1 (from the top|down)' ||
    fail "$(basename "$text") does not say that the rows run 8 to 1 from the top"
  flat "$text" | grep -qi 'mirrored top to bottom' ||
    fail "$(basename "$text") does not say why: the standard board mirrored"
done
exit "$failed"
