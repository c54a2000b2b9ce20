#!/bin/sh
# Builds the browser page with Debian's emscripten into build/web, which
# writes build/dist/pokona-web/ (pokona.html, index.html and the modules).
# Debian's emscripten finds its node modules (acorn) under /usr/share/nodejs,
# which a node that is not Debian's does not look in by itself.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
[ -d /usr/share/nodejs ] && export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$root" -B "$root/build/web" -DCMAKE_BUILD_TYPE=Release -DPOKONA_DIST_DIR="$root/build/dist" >/dev/null
cmake --build "$root/build/web" -j "$jobs" "$@"
