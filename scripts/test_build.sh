# Sourced by the test scripts: what their builds share. Line tables are enough for the
# sanitizers' and a crash's stack traces, and full debug information costs a third of the
# compile time. Most of a cold build is parsing the same headers (GoogleTest, Qt's widgets) in
# file after file: unity builds compile eight files of a library or a test runner as one, and
# the windows' library parses its Qt headers once, precompiled. ccache, when installed, serves
# unchanged files from earlier builds of any clone (its paths taken relative to the clone); the
# sloppiness lets it cache compiles that use a precompiled header.
# shellcheck shell=bash
test_build_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 -DVTL_PCH=ON)
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  test_build_args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
