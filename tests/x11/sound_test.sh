#!/bin/sh
# pokona's bubble sounds through a real PulseAudio server of the test's own
# (a null sink on a private socket): with --sound 100 a sound starts on every
# pass, so what the sink's monitor records is loud, not silence. Skipped (77)
# where there is no pulseaudio to start.
program=$1
command -v pulseaudio >/dev/null && command -v parec >/dev/null || exit 77
. "$(dirname "$0")/virtual_display.sh"
work=$(mktemp -d)
cleanup() {
  [ -n "$saver" ] && kill "$saver" 2>/dev/null
  [ -n "$pulse" ] && kill "$pulse" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -5 "$work/pulse.log"; exit 1; }

start_display 320x240x24 || fail "no virtual display"
HOME=$work XDG_RUNTIME_DIR=$work pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --disable-shm=yes --load="module-null-sink sink_name=out" \
  --load="module-native-protocol-unix socket=$work/native auth-anonymous=1" >"$work/pulse.log" 2>&1 &
pulse=$!
export PULSE_SERVER="unix:$work/native"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "the sound server did not start"

DISPLAY=$display "$program" --sound 100 --count 0 --no-clock &
saver=$!
# Its stream comes once it is set up (slowly under the sanitizers).
for _ in $(seq 200); do [ -n "$(pactl list short sink-inputs 2>/dev/null)" ] && break; sleep 0.1; done
timeout 3 parec -d out.monitor --format=s16le --rate=22050 --channels=1 >"$work/heard.raw"
peak=$(od -An -v -td2 -w2 "$work/heard.raw" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }')
# The sounds peak at about -3 dBFS (23000); a tenth of that is no silence.
[ "$peak" -gt 2300 ] || fail "the sink heard nothing (peak $peak)"
kill "$saver"
echo "heard the bubbles (peak $peak)"
