#!/usr/bin/env bash
# The Debian package made from the build folder: its control fields, every installed file
# under /usr and nothing else, and programs that run from it.
# Usage: package_test.sh BUILD_FOLDER
set -uo pipefail
build=$1
failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}
command -v dpkg-shlibdeps >/dev/null || {
  echo "dpkg-shlibdeps is missing (dpkg-dev): no package" >&2
  exit 1
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; exit 1; }
deb=$(ls "$tmp"/vantoli_*_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { fail "no package was made"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vantoli ] || fail "Package: $(field Package)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
grep -q 'libqt6widgets6' <<<"$(field Depends)" || fail "Depends lacks Qt Widgets: $(field Depends)"
grep -q 'libqt6multimedia6' <<<"$(field Depends)" || fail "Depends lacks Qt Multimedia, which the sounds' module needs: $(field Depends)"

want="./usr/bin/vantoli
./usr/bin/vantoli-gtp
./usr/bin/vantoli-nboard
./usr/bin/vantoli-review
./usr/bin/vantoli-solve
./usr/share/applications/vantoli.desktop
./usr/share/icons/hicolor/scalable/apps/vantoli.svg
./usr/share/metainfo/vantoli.metainfo.xml
./usr/lib/vantoli/libvantoli-sounds.so"
for sound in "$(dirname "$0")"/../../data/sounds/*.wav; do
  want+="
./usr/share/vantoli/sounds/$(basename "$sound")"
done
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
while read -r f; do
  grep -qxF "$f" <<<"$files" || fail "the package lacks $f"
done <<<"$want"
for page in "$(dirname "$0")"/../../docs/man/*.6; do
  grep -qxF "./usr/share/man/man6/$(basename "$page")" <<<"$files" ||
    fail "the package lacks the manual page $(basename "$page")"
done
# Nothing of the tests, the benchmarks or the build leaks in.
stray=$(grep -v '^\./usr/\(bin\|lib/vantoli\|share/\(applications\|icons\|metainfo\|man/man6\|vantoli/sounds\)\)/' <<<"$files")
[ -z "$stray" ] || fail "files outside the installed set: $stray"

# Its commands run from where the package puts them.
dpkg-deb -x "$deb" "$tmp/root"
"$tmp/root/usr/bin/vantoli-review" --help | grep -q '^Usage: vantoli-review' ||
  fail "vantoli-review from the package does not run"
echo f5d6 | "$tmp/root/usr/bin/vantoli-review" --depth 1 --no-book >/dev/null ||
  fail "vantoli-review from the package cannot review"
exit "$failed"
