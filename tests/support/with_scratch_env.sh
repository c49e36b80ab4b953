#!/usr/bin/env bash
# Runs a command with HOME and the XDG base folders in a fresh temporary folder, removed after
# it; the exit status is the command's.
# Usage: with_scratch_env.sh COMMAND [ARGS...]
set -uo pipefail
# shellcheck source=tests/support/scratch_env.sh
source "$(dirname "$0")/scratch_env.sh"

[ $# -gt 0 ] || { echo "usage: with_scratch_env.sh COMMAND [ARGS...]" >&2; exit 2; }
root=$(mktemp -d "${TMPDIR:-/tmp}/vtl-env.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
trap 'exit 130' INT TERM
scratch_env "$root"
"$@"
