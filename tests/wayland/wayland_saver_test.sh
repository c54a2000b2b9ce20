#!/bin/sh
# pokona-wayland on a headless sway of the test's own, one case a run:
#   outputs  a second output that comes while it runs gets its own scene:
#            each output shows the background colour and fish (and no
#            trails of them), the first one the clock and the other none of
#            the clock's pixels
#   key      a key pressed ends it, with status 0
#   click    a button pressed ends it, with status 0
#   pointer  a pointer move of less than a twip leaves it running, one of a
#            few pixels ends it, with status 0
#   term     SIGTERM ends it within a second, with status 0
#   idle     swayidle starts it once the seat has been idle for its timeout
#   idle-option  with --idle it shows the saver itself once the seat has
#            been idle, hides it on a key and not before the seat is idle
#            again shows it again
#   refreshes  it draws only when the compositor refreshes the output: while
#            the compositor is stopped (no frame callbacks come) it does not
#            wake at all, and once the compositor runs again it goes on
#   options  --help lists the settings' options; a malformed line or an
#            unreadable settings file ends it with status 2 (no compositor)
# sway refuses to run as root: as root, sway and every client run as nobody,
# with a home folder of their own that holds copies of the programs.
# Skipped (77) where sway is not installed.
# Usage: wayland_saver_test.sh CASE PROGRAM POINTER_HELPER
case_name=$1
program=$2
pointer_helper=$3
command -v sway >/dev/null || exit 77
for tool in swaymsg grim wtype swayidle convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

[ "$(id -u)" -ne 0 ] || command -v runuser >/dev/null || exit 77
. "$(dirname "$0")/headless_sway.sh"
trap stop_sway EXIT
fail() {
  echo "FAIL: $*"
  for f in saver.log sway.log; do [ -f "$home/$f" ] && { echo "--- $f"; tail -15 "$home/$f"; }; done
  exit 1
}
# Polls a command for up to $1 tenths of a second.
within() {
  tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

if [ "$case_name" = options ]; then
  home=$(mktemp -d)
  cp "$program" "$home/pokona-wayland"
  # Each line: the status, then the arguments.
  while read -r want args; do
    # shellcheck disable=SC2086
    "$home/pokona-wayland" $args > "$home/out.txt" 2>&1
    got=$?
    [ "$got" = "$want" ] || fail "pokona-wayland $args: status $got, not $want: $(cat "$home/out.txt")"
  done <<END
0 --help
2 --count
2 --no-such-option
2 --window=yes
2 --settings $home/no-such-file
2 --settings $home
2 --idle 0
2 --idle soon
2 --idle 2 --window
END
  "$home/pokona-wayland" --help | grep -q -- '--clock-colour N' || fail "--help lists no --clock-colour"
  echo "PASS: $case_name"
  exit 0
fi

start_sway 1024x768 || fail "sway did not start"
give "$program" pokona-wayland
give "$pointer_helper" virtual_pointer

# The saver, its process id in saver.pid and its exit status in saver.status.
start_saver() {
  rm -f "$home/saver.status"
  client sh -c '"$@" & echo $! > "$HOME/saver.pid"; wait $!; echo $? > "$HOME/saver.status"' sh \
    "$home/pokona-wayland" "$@" > "$home/saver.log" 2>&1 &
  within 50 test -s "$home/saver.pid" || fail "the saver did not start"
}
running() { kill -0 "$(cat "$home/saver.pid")" 2>/dev/null; }
ended() { [ -s "$home/saver.status" ]; }
# The number of pixels of a colour (#RRGGBB) in a screenshot.
pixels() {
  convert "$1" -format %c histogram:info:- | grep -i " $2 " | awk '{ n += $1 } END { print n + 0 }'
}
shot() { client grim -o "$1" "$home/$1.png" 2>/dev/null; }
# The output shows the saver's blue over more than half of it.
blue_on() {
  shot "$1" || return 1
  size=$(identify -format '%[fx:w*h]' "$home/$1.png")
  [ "$(pixels "$home/$1.png" '#0000FF')" -gt $((size / 2)) ]
}
shown() { within 600 blue_on HEADLESS-1 || fail "the saver's background is not on HEADLESS-1"; }
ends_with_zero() {
  within 50 ended || fail "$1 did not end the saver"
  [ "$(cat "$home/saver.status")" = 0 ] || fail "exit status $(cat "$home/saver.status") after $1"
}

blue='#0000FF'
fish='#808080'
clock='#FF0000'
scene="--background colour --background-colour 9 --count 30 --colours single --clock-colour 12"
case $case_name in
  outputs)
    start_saver $scene
    shown
    client swaymsg create_output >/dev/null || fail "no second output"
    client swaymsg 'output HEADLESS-2 resolution 800x600 position 1024 0' >/dev/null
    within 600 blue_on HEADLESS-2 || fail "the saver's background is not on the new HEADLESS-2"
    running || fail "the saver ended when an output came"
    for output in HEADLESS-1 HEADLESS-2; do
      shot $output || fail "no screenshot of $output"
      [ -n "$WAYLAND_TEST_SHOTS" ] && cp "$home/$output.png" "$WAYLAND_TEST_SHOTS/"
      echo "$output: $(pixels "$home/$output.png" $blue) background, $(pixels "$home/$output.png" $fish) fish," \
        "$(pixels "$home/$output.png" $clock) clock pixels"
      [ "$(pixels "$home/$output.png" $fish)" -gt 100 ] || fail "no fish on $output"
      # No more than thirty fish boxes (30 x 37 pixels) of them: a fish not
      # wiped where it was (a trail) adds to them with every pass.
      [ "$(pixels "$home/$output.png" $fish)" -le $((30 * 30 * 37)) ] || fail "fish trails on $output"
    done
    [ "$(pixels "$home/HEADLESS-1.png" $clock)" -gt 300 ] || fail "no clock on HEADLESS-1"
    [ "$(pixels "$home/HEADLESS-2.png" $clock)" -eq 0 ] || fail "clock pixels on HEADLESS-2"
    ;;
  key)
    start_saver $scene
    shown
    # The keyboard comes first and the key after it, as a real keyboard's.
    client wtype -s 300 a
    ends_with_zero "a key"
    ;;
  click)
    start_saver $scene
    shown
    client "$home/virtual_pointer" move 0 0 click
    ends_with_zero "a click"
    ;;
  pointer)
    start_saver $scene
    shown
    # A twentieth of a pixel is less than a twip (a fifteenth at 96 dpi).
    client "$home/virtual_pointer" move 0 0 move 0.05 0
    sleep 0.5
    running || fail "a move of less than a twip ended the saver"
    client "$home/virtual_pointer" move 0 0 move 3 2
    ends_with_zero "a pointer move of a few pixels"
    ;;
  term)
    start_saver $scene
    shown
    kill -TERM "$(cat "$home/saver.pid")"
    within 10 ended || fail "SIGTERM did not end the saver within a second"
    [ "$(cat "$home/saver.status")" = 0 ] || fail "exit status $(cat "$home/saver.status") after SIGTERM"
    ;;
  idle)
    client sh -c 'echo $$ > "$HOME/idle.pid"; exec swayidle -w timeout 2 "$HOME/pokona-wayland --count 3"' \
      > "$home/idle.log" 2>&1 &
    idle_saver() { pgrep -u "$(stat -c %u "$home/run")" -f "$home/pokona-wayland" > "$home/saver.pid"; }
    within 600 idle_saver || fail "swayidle did not start the saver"
    shown
    ;;
  idle-option)
    start_saver --idle 4 $scene
    shown
    client wtype -s 300 a
    hidden() { ! blue_on HEADLESS-1; }
    within 100 hidden || fail "a key did not hide the saver"
    running || fail "a key ended the saver with --idle"
    # Input less than four seconds apart keeps the seat busy.
    for _ in 1 2 3 4; do client wtype -s 500 a; done
    hidden || fail "the saver came back while the seat was in use"
    shown
    kill -TERM "$(cat "$home/saver.pid")"
    within 10 ended || fail "SIGTERM did not end the saver"
    ;;
  refreshes)
    start_saver $scene
    shown
    # The main thread's wakes (voluntary context switches) over a second.
    wakes() {
      a=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status")
      sleep 1
      echo $(($(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status") - a))
    }
    saver=$(cat "$home/saver.pid")
    sway=$(cat "$home/sway.pid")
    running_wakes=$(wakes "$saver")
    # The process that started sway (runuser, as root) stops itself when
    # sway stops: both go on again.
    starter=$(ps -o ppid= -p "$sway" | tr -d ' ')
    kill -STOP "$sway"
    sleep 0.3
    stopped_wakes=$(wakes "$saver")
    kill -CONT "$sway" "$starter"
    echo "wakes in a second: $running_wakes drawing, $stopped_wakes while the compositor was stopped"
    [ "$stopped_wakes" -le 2 ] || fail "$stopped_wakes wakes in a second without a frame callback"
    [ "$running_wakes" -gt 10 ] || fail "only $running_wakes wakes in a second while drawing"
    # Moving: a screenshot a second apart differs.
    shot HEADLESS-1 && cp "$home/HEADLESS-1.png" "$home/before.png"
    sleep 1
    shot HEADLESS-1 || fail "no screenshot"
    [ "$(compare -metric AE "$home/before.png" "$home/HEADLESS-1.png" null: 2>&1)" != 0 ] ||
      fail "the fish stopped once the compositor ran again"
    ;;
  *) fail "no case $case_name" ;;
esac
echo "PASS: $case_name"
