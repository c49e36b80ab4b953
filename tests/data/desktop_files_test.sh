#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo must validate without a single remark, pedantic
# hints included. Usage: desktop_files_test.sh DATA_FOLDER
set -uo pipefail
data=$1
for tool in appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/deps.sh test)"; exit 77; }
done
status=0
# --strict fails on warnings and infos; a pedantic hint only prints, so any output fails too.
out=$(appstreamcli validate --no-net --pedantic --strict "$data/vantoli.metainfo.xml" 2>&1) ||
  status=1
echo "$out"
grep -q '^[A-Z]: ' <<<"$out" && status=1
# desktop-file-validate fails on errors only; its warnings and hints are printed.
out=$(desktop-file-validate "$data/vantoli.desktop" 2>&1) || status=1
[ -n "$out" ] && { echo "$out"; status=1; }
exit $status
