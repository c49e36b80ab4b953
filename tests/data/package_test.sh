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
# Qt loads its platform plugins at run time, out of dpkg-shlibdeps' sight: without them no
# window opens, so they are a dependency, not a recommendation.
grep -qw 'qt6-qpa-plugins' <<<"$(field Depends)" || fail "Depends lacks qt6-qpa-plugins: $(field Depends)"
grep -qw 'qt6-qpa-plugins' <<<"$(field Recommends)" && fail "qt6-qpa-plugins is only recommended"
# The description names every command the package installs.
for command in vantoli-gtp vantoli-nboard vantoli-solve vantoli-review vantoli-practice; do
  grep -qw -- "$command" <<<"$(field Description)" || fail "the description does not name $command"
done

want="./usr/bin/vantoli
./usr/bin/vantoli-gtp
./usr/bin/vantoli-nboard
./usr/bin/vantoli-practice
./usr/bin/vantoli-review
./usr/bin/vantoli-solve
./usr/share/applications/vantoli.desktop
./usr/share/icons/hicolor/scalable/apps/vantoli.svg
./usr/share/metainfo/vantoli.metainfo.xml
./usr/share/doc/vantoli/copyright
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
  grep -qxF "./usr/share/man/man6/$(basename "$page").gz" <<<"$files" ||
    fail "the package lacks the manual page $(basename "$page").gz"
done
# Nothing of the tests, the benchmarks or the build leaks in.
stray=$(grep -v '^\./usr/\(bin\|lib/vantoli\|share/\(applications\|icons\|metainfo\|man/man6\|vantoli/sounds\|doc/vantoli\)\)/' <<<"$files")
[ -z "$stray" ] || fail "files outside the installed set: $stray"
dpkg-deb -x "$deb" "$tmp/root"

# Manual pages compressed as Debian's policy asks (gzip -9n): the page itself, no name, no time
# stamp, the best compression flagged (XFL 2).
pages=("$tmp"/root/usr/share/man/man6/*)
for gz in "${pages[@]}"; do
  name=$(basename "$gz" .gz)
  [[ $gz == *.6.gz ]] || { fail "a manual page not compressed: $name"; continue; }
  cmp -s <(gzip -dc "$gz") "$(dirname "$0")/../../docs/man/$name" ||
    fail "$name.gz is not the page $name"
  read -r flags mtime xfl < <(od -An -tu1 -j3 -N6 "$gz" |
    awk '{ print $1, $2 + $3 + $4 + $5, $6 }')
  [ $((flags & 8)) -eq 0 ] || fail "$name.gz keeps a file name (not gzip -n)"
  [ "$mtime" -eq 0 ] || fail "$name.gz keeps a time stamp (not gzip -n)"
  [ "$xfl" -eq 2 ] || fail "$name.gz is not compressed at -9"
  # Each page points to every other command's page.
  for other in "${pages[@]}"; do
    other=$(basename "$other" .6.gz)
    [ "$other" = "${name%.6}" ] && continue
    gzip -dc "$gz" | sed -n '/^\.SH SEE ALSO/,/^\.SH/p' | grep -q "^\.BR ${other//-/\\\\-} (6)" ||
      fail "$name does not name $other in SEE ALSO"
  done
done

# The copyright file, machine-readable (DEP-5): the format's line first, then paragraphs of
# Files, Copyright and License, each licence's text given or found among the common licences.
copyright="$tmp/root/usr/share/doc/vantoli/copyright"
if [ -f "$copyright" ]; then
  head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file does not begin with the DEP-5 format line"
  awk -v RS= '
    /(^|\n)Files:/ {
      files++
      if ($0 !~ /(^|\n)Copyright:/) { print "a Files paragraph without Copyright"; bad = 1 }
      if (!match($0, /(^|\n)License: *[^ \n]+/)) { print "a Files paragraph without License"; bad = 1; next }
      name = substr($0, RSTART, RLENGTH); sub(/.*License: */, "", name)
      if ($0 !~ /(^|\n)License: *[^\n]+\n /) { wanted[name] = 1 }
    }
    /^License:/ { line = $0; sub(/\n.*/, "", line); sub(/^License: */, "", line); given[line] = 1 }
    END {
      if (!files) { print "no Files paragraph"; bad = 1 }
      for (n in wanted) if (!given[n] && system("test -f /usr/share/common-licenses/" n) != 0) {
        print "no text for the licence " n; bad = 1
      }
      exit bad
    }' "$copyright" >"$tmp/dep5" || fail "the copyright file: $(cat "$tmp/dep5")"
  grep -q '^Files: \*$' "$copyright" || fail "the copyright file covers not every file (Files: *)"
fi

# The software centres' entry lists every command the package installs.
for binary in "$tmp"/root/usr/bin/*; do
  grep -q "<binary>$(basename "$binary")</binary>" "$tmp/root/usr/share/metainfo/vantoli.metainfo.xml" ||
    fail "the metainfo does not provide $(basename "$binary")"
done

# A Release build compiles the kept game's file without -Wrestrict's warnings (g++ 12 gives
# them at -O3 only): the build's own command for it, at Release's optimisation. A unity build
# compiles it within its library's unit, whose command serves with the file put in its place.
command=$(python3 - "$build/compile_commands.json" <<'PY'
import json, shlex, sys
entries = json.load(open(sys.argv[1]))
def own(entry):
    return entry["file"].endswith("src/record/keptfile.cpp")
def unit(entry):
    return "/vtl_record.dir/Unity/" in entry["file"] and "keptfile.cpp" in open(entry["file"]).read()
for entry in [e for e in entries if own(e)] + [e for e in entries if unit(e)]:
    args = [a for a in shlex.split(entry["command"]) if not a.startswith(("-O", "-g"))]
    out = args.index("-o")
    del args[out:out + 2]
    if not own(entry):
        source = next(line.split('"')[1] for line in open(entry["file"])
                      if line.startswith("#include") and line.rstrip().endswith('keptfile.cpp"'))
        args = [source if a == entry["file"] else a for a in args]
    print(entry["directory"])
    print(shlex.join(args + ["-O3", "-DNDEBUG", "-o", "/dev/null"]))
    break
PY
)
if [ -n "$command" ]; then
  (cd "$(head -n1 <<<"$command")" && eval "$(tail -n1 <<<"$command")") >"$tmp/release.log" 2>&1 ||
    fail "keptfile.cpp does not compile in Release: $(cat "$tmp/release.log")"
  grep -q 'Wrestrict' "$tmp/release.log" && fail "Release warns in keptfile.cpp: $(cat "$tmp/release.log")"
else
  fail "no compile command for src/record/keptfile.cpp in $build"
fi

# Its commands run from where the package puts them.
"$tmp/root/usr/bin/vantoli-review" --help | grep -q '^Usage: vantoli-review' ||
  fail "vantoli-review from the package does not run"
echo f5d6 | "$tmp/root/usr/bin/vantoli-review" --depth 1 --no-book >/dev/null ||
  fail "vantoli-review from the package cannot review"
exit "$failed"
