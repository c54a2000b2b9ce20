#!/bin/sh
# Builds pokona.scr (and its Win32 tests) with the mingw-w64 cross compiler
# into build/win. The packages go to build/dist: the installer's test is
# compiled with their paths, so the folder is set before anything is built.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$root/build/win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DPOKONA_DIST_DIR="$root/build/dist" >/dev/null
cmake --build "$root/build/win" -j "$jobs"
