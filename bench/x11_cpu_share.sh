#!/bin/bash
# The Linux program's cost while it runs paced, as a user would see it, beside
# xfishtank (another fish screen saver for X, Debian's package): each drawn on
# the root window of a 1920 x 1080 virtual display of its own for a number of
# seconds, its processor time (user and system) read from /proc before and
# after, with the display server's beside it (which does the presenting), and
# its peak resident memory (VmHWM).
#
#   bench/x11_cpu_share.sh [default|1000|20|20-clock|20-clock100|20-clock200|xfishtank] [seconds]
#
# default: pokona --root with the default settings (one fish and the clock);
# 1000: 1000 colourful fish swimming both ways, with the clock; 20: 20 fish
# both ways without the clock, and 20-clock, 20-clock100, 20-clock200 the same
# with the clock at its default 50 points, at 100 and at 200 (the large fish
# swim under it often); xfishtank: xfishtank -d. POKONA_X11 names the program measured (default: the Release
# build without the sanitizers that package.sh makes, build/linux/x11/pokona).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
scene=${1:-default}
seconds=${2:-10}
program=${POKONA_X11:-$root/build/linux/x11/pokona}
case "$scene" in
  default) command=("$program" --root) ;;
  1000) command=("$program" --root --count 1000 --colours colourful --direction both) ;;
  20) command=("$program" --root --count 20 --direction both --no-clock) ;;
  20-clock) command=("$program" --root --count 20 --direction both) ;;
  20-clock100) command=("$program" --root --count 20 --direction both --clock-size 100) ;;
  20-clock200) command=("$program" --root --count 20 --direction both --clock-size 200) ;;
  xfishtank) command=(/usr/games/xfishtank -d) ;;
  *) echo "scene: default, 1000, 20, 20-clock, 20-clock100, 20-clock200 or xfishtank" >&2; exit 2 ;;
esac
[ "$scene" = xfishtank ] || [ -x "$program" ] || { echo "no $program: run scripts/package.sh first" >&2; exit 1; }

n=40
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
saver=
trap '[ -n "$saver" ] && kill "$saver" 2>/dev/null; kill "$xvfb" 2>/dev/null; true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
export DISPLAY=":$n"

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
"${command[@]}" >/dev/null 2>&1 &
saver=$!
sleep 3  # set-up and the first frames
hz=$(getconf CLK_TCK)
t0=$(ticks "$saver"); x0=$(ticks "$xvfb")
start=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks "$saver"); x1=$(ticks "$xvfb")
end=$(date +%s.%N)
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$saver/status")
awk -v t="$((t1 - t0))" -v x="$((x1 - x0))" -v hz="$hz" -v s="$start" -v e="$end" -v scene="$scene" -v peak="$peak" 'BEGIN {
  wall = e - s
  printf "scene %s, %.1f s: %.2f %% of one core, peak resident %.1f MiB\n", scene, wall, 100 * t / hz / wall, peak / 1024
  printf "  (the display server beside it: %.2f %%)\n", 100 * x / hz / wall
}'
