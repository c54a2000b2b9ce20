#!/bin/sh
# Installs what is missing, builds pokona.scr and runs it under Wine with a
# switch (default /s). With no X display, it starts a virtual one, lets the
# saver run a few seconds, saves a screenshot and says where.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
switch=${1:-/s}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="$root/build/win"
[ -d "$build/wine" ] || NEED_PREFIX=1
WINEPREFIX="$build/wine"
. "$root/scripts/wine-env.sh"
prepare_prefix() {
  [ -z "$NEED_PREFIX" ] || "$root/scripts/wine-prefix.sh"
}
if [ -n "$DISPLAY" ]; then
  prepare_prefix
  wine_env wine "$build/pokona.scr" "$switch"
  exit
fi
. "$root/scripts/x-display.sh"
n=$(free_display 90)
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
wait_display "$n"
export DISPLAY=":$n"
xsetroot -solid '#406080' 2>/dev/null || true
prepare_prefix
wine_env wine "$build/pokona.scr" "$switch" &
sleep 8
shot="$build/screenshot.png"
import -window root "$shot"
wine_env wineserver -k 2>/dev/null || true
echo "Screenshot of pokona.scr $switch: $shot"
