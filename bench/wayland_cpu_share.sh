#!/bin/sh
# The Wayland program's cost while it runs paced, as a user would see it: drawn
# on a 1920 x 1080 output of a headless sway of its own (pixman, the
# processor's renderer) for a number of seconds, its processor time (user and
# system) read from /proc before and after, with the compositor's beside it
# (which composites and copies every frame), and its peak resident memory
# (VmHWM). Then the X11 program, measured the same way on a virtual display
# of the same size (bench/x11_cpu_share.sh), so that the two figures come
# from one run on a machine under the same load; the load average is printed
# before each.
#
#   bench/wayland_cpu_share.sh [default|1000] [seconds]
#
# default: pokona-wayland with the default settings (one fish and the clock);
# 1000: 1000 colourful fish swimming both ways, with the clock.
# POKONA_WAYLAND names the program measured (default: the Release build
# without the sanitizers that package.sh makes,
# build/linux/wayland/pokona-wayland); POKONA_X11 the X11 one
# (build/linux/x11/pokona); POKONA_X11=none leaves it out.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
scene=${1:-default}
seconds=${2:-10}
program=${POKONA_WAYLAND:-$root/build/linux/wayland/pokona-wayland}
case "$scene" in
  default) options="" ;;
  1000) options="--count 1000 --colours colourful --direction both" ;;
  *) echo "scene: default or 1000" >&2; exit 2 ;;
esac
[ -x "$program" ] || { echo "no $program: run scripts/package.sh first" >&2; exit 1; }
command -v sway >/dev/null || { echo "sway is not installed (scripts/install-deps.sh)" >&2; exit 1; }

load() { echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"; }
. "$root/tests/wayland/headless_sway.sh"
trap stop_sway EXIT
load
start_sway 1920x1080 || { echo "sway did not start" >&2; exit 1; }
give "$program" pokona-wayland
# shellcheck disable=SC2086
client sh -c 'echo $$ > "$HOME/saver.pid"; exec "$HOME/pokona-wayland" "$@"' sh $options >/dev/null 2>&1 &
sleep 5  # set-up and the first frames
saver=$(cat "$home/saver.pid")
sway=$(cat "$home/sway.pid")
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks "$saver"); c0=$(ticks "$sway")
start=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks "$saver"); c1=$(ticks "$sway")
end=$(date +%s.%N)
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$saver/status")
awk -v t="$((t1 - t0))" -v c="$((c1 - c0))" -v hz="$hz" -v s="$start" -v e="$end" -v scene="$scene" -v peak="$peak" 'BEGIN {
  wall = e - s
  printf "Wayland program, scene %s, %.1f s: %.2f %% of one core, peak resident %.1f MiB\n", scene, wall, 100 * t / hz / wall, peak / 1024
  printf "  (the compositor beside it: %.2f %%)\n", 100 * c / hz / wall
}'
stop_sway
home=
[ "${POKONA_X11:-}" = none ] && exit 0
load
"$root/bench/x11_cpu_share.sh" "$scene" "$seconds" | sed 's/^scene/X11 program, scene/'
