#!/bin/bash
# The saver's share of one core while it runs paced, as a user would see it:
# pokona.scr /s under Wine for a number of seconds on a 1920 x 1080 virtual
# display, its processor time (user and system) read from /proc before and
# after. Needs the Windows build and its Wine prefix (scripts/build.sh, then
# WINEPREFIX=build/win/wine scripts/wine-prefix.sh).
#
#   bench/cpu_share.sh [default|1000|rest] [seconds]
#
# POKONA_SCR may name another build's pokona.scr to measure in the same way
# (an earlier version, say), with the same prefix.
# default: the default settings (one fish and the clock); 1000: 1000
# colourful fish swimming both ways, with the clock; rest: the default
# settings, with the saver told that the system sleeps (as Windows tells it
# when the display goes off or the system suspends; Wine never does), so it
# rests. Uses $DISPLAY when it is
# set (it should be 1920 x 1080), otherwise starts a virtual display of its
# own on the first free number from :90 and stops it at the end. The settings
# file of the prefix's user is set for the run and put back afterwards.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
scene=${1:-default}
seconds=${2:-10}
win="$root/build/win"
scr=${POKONA_SCR:-$win/pokona.scr}
[ -x "$scr" ] || { echo "no $scr: run scripts/build.sh first" >&2; exit 1; }
[ -d "$win/wine" ] || { echo "no Wine prefix $win/wine: run scripts/wine-prefix.sh first" >&2; exit 1; }
WINEPREFIX="$win/wine"
. "$root/scripts/wine-env.sh"

xvfb=
if [ -z "$DISPLAY" ]; then
  . "$root/scripts/x-display.sh"
  n=$(free_display 90)
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$n"
  wait_display "$n"
fi

roaming=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming 2>/dev/null | grep -v /Public/ | head -n 1)
[ -n "$roaming" ] || { echo "no AppData folder in $WINEPREFIX" >&2; exit 1; }
ini="$roaming/Pokona/CONTROL.INI"
mkdir -p "$roaming/Pokona"
backup=
[ -e "$ini" ] && { backup=$(mktemp); cp "$ini" "$backup"; }
case "$scene" in
  default|rest) printf '[Screen Saver.POKONASS]\r\n' > "$ini" ;;
  1000) printf '[Screen Saver.POKONASS]\r\nKAZU=999\r\nMANBOUSUGATA=1\r\nDERUICHI=1\r\n' > "$ini" ;;
  *) echo "scene: default, 1000 or rest" >&2; exit 2 ;;
esac

saver=
cleanup() {
  [ -n "$saver" ] && kill "$saver" 2>/dev/null
  if [ -n "$backup" ]; then mv "$backup" "$ini"; else rm -f "$ini"; fi
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  true
}
trap cleanup EXIT

# Processor time of a process in clock ticks (user + system).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

wine_env wine "$scr" /s >/dev/null 2>&1 &
launcher=$!
# The saver's own process: the Wine process whose command line names
# pokona.scr and that this shell started (the launcher or its child).
for _ in $(seq 50); do
  sleep 0.2
  for pid in $launcher $(pgrep -P "$launcher" 2>/dev/null); do
    if tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null | grep -qi 'pokona\.scr'; then saver=$pid; fi
  done
  [ -n "$saver" ] && break
done
[ -n "$saver" ] || { echo "the saver did not start" >&2; exit 1; }
sleep 3  # set-up and the first frames
if [ "$scene" = rest ]; then
  wine_env wine "$win/bench/wine/pokona_tell_saver_asleep.exe" || { echo "no saver window to tell" >&2; exit 1; }
  sleep 1
fi
hz=$(getconf CLK_TCK)
t0=$(ticks "$saver"); x0=0; [ -n "$xvfb" ] && x0=$(ticks "$xvfb")
start=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks "$saver"); x1=0; [ -n "$xvfb" ] && x1=$(ticks "$xvfb")
end=$(date +%s.%N)
awk -v t="$((t1 - t0))" -v x="$((x1 - x0))" -v hz="$hz" -v s="$start" -v e="$end" -v scene="$scene" -v own="$xvfb" 'BEGIN {
  wall = e - s
  printf "scene %s, %.1f s: pokona.scr used %.2f %% of one core\n", scene, wall, 100 * t / hz / wall
  if (own != "") printf "  (the virtual display server beside it: %.2f %%)\n", 100 * x / hz / wall
}'
