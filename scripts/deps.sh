#!/usr/bin/env bash
# Installs the Debian packages that are missing. Usage: deps.sh run|test|bench
set -euo pipefail

# qt6-tools-dev and qt6-l10n-tools: the build compiles the English translation (lrelease).
run_pkgs=(g++ cmake make dpkg-dev qt6-base-dev qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools libgl-dev fonts-ipafont-gothic)
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool xclip x11-utils imagemagick openbox
           clang libclang-rt-14-dev valgrind python3 grhino groff-base appstream
           desktop-file-utils ccache)

bench_pkgs=(time)

pkgs=("${run_pkgs[@]}")
case "${1:-run}" in
  test) pkgs+=("${test_pkgs[@]}") ;;
  bench) pkgs+=("${test_pkgs[@]}" "${bench_pkgs[@]}") ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
