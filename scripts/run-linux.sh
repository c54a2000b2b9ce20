#!/bin/sh
# Installs what is missing, builds pokona (the saver as an X11 program, in the
# native tree that test.sh builds) and runs it in a window of its own on the
# current X display, with any options given (see pokona --help). With no X
# display, it starts a virtual one, lets the saver run a few seconds, saves a
# screenshot and says where.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/native"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target pokona
program="$build/x11/pokona"
if [ -n "$DISPLAY" ]; then
  exec "$program" "$@"
fi
n=40
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
# -noreset: the root keeps its colour when xsetroot, its only client, leaves.
Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
export DISPLAY=":$n"
xsetroot -solid '#406080' 2>/dev/null || true
"$program" "$@" &
saver=$!
sleep 6
shot="$build/screenshot-linux.png"
import -window root "$shot"
kill "$saver" 2>/dev/null || true
echo "Screenshot of pokona $*: $shot"
