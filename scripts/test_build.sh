# Sourced by the test scripts: what their builds share. Line tables are enough for the
# sanitizers' and a crash's stack traces, and full debug information costs a third of the
# compile time; ccache, when installed, serves unchanged files from earlier builds of any clone
# (its paths taken relative to the clone).
# shellcheck shell=bash
test_build_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  test_build_args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
