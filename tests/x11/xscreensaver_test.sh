#!/bin/sh
# The real XScreenSaver daemon on a virtual display of the test's own runs
# pokona --root from its programs list when it is activated, pokona draws on
# the screen the desktop as it was, from the screenshot the daemon keeps for
# its programs, and it is gone once the daemon is deactivated. The daemon
# refuses to run as root, so it runs as nobody, with a home folder of its own
# that holds its settings and a copy of the program. Skipped (77) where that
# cannot be done.
program=$1
[ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && command -v xscreensaver >/dev/null &&
  command -v import >/dev/null || exit 77

. "$(dirname "$0")/virtual_display.sh"
home=$(mktemp -d)
chmod 755 "$home"
cleanup() {
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  pkill -KILL -u nobody -f "$home/pokona" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$home/daemon.log" ] && tail -20 "$home/daemon.log"; exit 1; }

start_display 800x600x24 || fail "no virtual display"

cp "$program" "$home/pokona"
cat > "$home/.xscreensaver" <<END
timeout: 0:30:00
lock: False
fade: False
unfade: False
splash: False
mode: one
selected: 0
programs: $home/pokona --root --count 3 --no-clock --background desktop \\n
END
chown -R nobody "$home"
as_nobody() { runuser -u nobody -- env HOME="$home" DISPLAY="$display" "$@"; }
pixel() { import -display "$display" -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}'; }

as_nobody xscreensaver -no-splash -verbose >"$home/daemon.log" 2>&1 &
daemon=$!
answering=
for _ in $(seq 200); do
  kill -0 "$daemon" 2>/dev/null || fail "the daemon ended on start"
  as_nobody xscreensaver-command -time >/dev/null 2>&1 && { answering=1; break; }
  sleep 0.1
done
[ -n "$answering" ] || fail "the daemon does not answer"
# The desktop, in a colour of its own.
xsetroot -display "$display" -solid '#C08040'
as_nobody xscreensaver-command -activate >/dev/null 2>&1 || fail "the daemon does not take -activate"

# pokona's desktop, not the bare one: the saver's left column stays black.
running=
for _ in $(seq 200); do
  pgrep -u nobody -f "$home/pokona --root" >/dev/null && [ "$(pixel 700 500)" = "#C08040" ] &&
    [ "$(pixel 0 300)" = "#000000" ] && { running=1; break; }
  sleep 0.1
done
[ -n "$running" ] || fail "pokona --root did not draw the desktop on activation (pixel $(pixel 700 500))"

as_nobody xscreensaver-command -deactivate >/dev/null 2>&1
gone=
for _ in $(seq 50); do
  pgrep -u nobody -f "$home/pokona" >/dev/null || { gone=1; break; }
  sleep 0.1
done
[ -n "$gone" ] || fail "pokona still runs after deactivation"
echo "pokona ran on activation and ended on deactivation"
