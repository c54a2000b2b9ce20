#!/bin/sh
# pokona.xml as XScreenSaver's own settings program reads it: the file is
# well-formed XML with the controls XScreenSaver's users expect,
# xscreensaver-settings reads it from its configuration
# folder without a single complaint (it names every tag, attribute and kind
# of control it does not take), and its preview runs pokona with the page's
# command and shows the default background. The program only reads the
# folder /usr/share/xscreensaver/config, so the test gives it one of its own
# in a mount namespace of its own, leaving the system's alone; and it refuses
# to run as root, so it runs as nobody. Skipped (77) where that cannot be
# done.
program=$1
xml=$2
[ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && command -v unshare >/dev/null &&
  command -v xscreensaver-settings >/dev/null && command -v import >/dev/null || exit 77
unshare -m true 2>/dev/null || exit 77

xmllint --noout "$xml" || { echo "FAIL: pokona.xml is not well-formed"; exit 1; }

# The page's controls as XScreenSaver's users know them: each colour a list
# of the sixteen by name, the saver's default without an option; the fish
# count a number field; the frame rate's usual check box; and the line that
# the settings program takes the year of its title from.
xpath() { xmllint --xpath "$1" "$xml" 2>/dev/null; }
for colour in background-colour:青 clock-colour:白; do
  id=${colour%%:*}
  name=${colour#*:}
  [ "$(xpath "count(//select[@id='$id']/option)")" = 16 ] || { echo "FAIL: $id is no list of 16 colours"; exit 1; }
  xpath "string(//select[@id='$id']/option[not(@arg-set)]/@_label)" | grep -q "：$name\$" ||
    { echo "FAIL: $id's default is not $name"; exit 1; }
  [ "$(xpath "string(//select[@id='$id']/option[@id='${id}_3']/@arg-set)")" = "--$id 3" ] ||
    { echo "FAIL: $id's fourth colour sets no --$id 3"; exit 1; }
done
xpath "string(//select[@id='clock-colour']/option[1]/@_label)" | grep -q '^時計の色：' ||
  { echo "FAIL: the clock colour's caption is $(xpath "string(//select[@id='clock-colour']/option[1]/@_label)")"; exit 1; }
[ "$(xpath "string(//number[@id='count']/@type)")" = spinbutton ] || { echo "FAIL: the fish count is no number field"; exit 1; }
[ "$(xpath "string(//boolean[@id='showfps']/@arg-set)")" = -fps ] &&
  [ "$(xpath "string(//boolean[@id='showfps']/@_label)")" = "Show frame rate" ] ||
  { echo "FAIL: no \"Show frame rate\" check box for -fps"; exit 1; }
xpath "string(//_description)" | grep -q '^Written by the pokona developers; 2026\.$' ||
  { echo "FAIL: the description does not end with who wrote it and when"; exit 1; }

. "$(dirname "$0")/virtual_display.sh"
home=$(mktemp -d)
chmod 755 "$home"
log="$home/settings.log"
cleanup() {
  pkill -KILL -u nobody -f "xscreensaver-settings --debug --display=$display" 2>/dev/null
  pkill -KILL -u nobody -f "$home/pokona" 2>/dev/null
  [ -n "$settings" ] && kill "$settings" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$log" ] && tail -20 "$log"; exit 1; }

start_display 1600x900x24 || fail "no virtual display"

mkdir "$home/config"
cp "$xml" "$home/config/pokona.xml"
cp "$program" "$home/pokona"
cat > "$home/.xscreensaver" <<END
mode: one
selected: 0
programs: $home/pokona --root \\n
END
chown -R nobody "$home"
chmod -R a+rX "$home"

unshare -m sh -c "mount --bind '$home/config' /usr/share/xscreensaver/config &&
  exec runuser -u nobody -- env HOME='$home' LANG=C.UTF-8 xscreensaver-settings --debug --display=$display" \
  >"$log" 2>&1 &
settings=$!

# The preview starts once the page is read: the settings program names its
# preview window to pokona in XSCREENSAVER_WINDOW.
preview=
for _ in $(seq 200); do
  preview=$(sed -n 's/.*XSCREENSAVER_WINDOW=\(0x[0-9A-Fa-f]*\).*/\1/p' "$log" | tail -1)
  [ -n "$preview" ] && break
  sleep 0.1
done
[ -n "$preview" ] || fail "xscreensaver-settings started no preview"
grep -q "reading /usr/share/xscreensaver/config/pokona.xml" "$log" || fail "pokona.xml was not read"
complaints=$(grep "pokona.xml" "$log" | grep -v "reading /usr/share/xscreensaver/config/pokona.xml")
[ -z "$complaints" ] || fail "xscreensaver-settings complains about pokona.xml:
$complaints"

# The preview shows the default background, the palette's blue (9).
pixel() { import -display "$display" -window "$preview" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
  grep -o '#[0-9A-F]\{6\}'; }
shown=
for _ in $(seq 200); do
  [ "$(pixel 200 200)" = "#0000FF" ] && { shown=1; break; }
  sleep 0.1
done
[ -n "$shown" ] || fail "the preview does not show pokona (pixel $(pixel 200 200))"
pgrep -u nobody -f "$home/pokona --root" >/dev/null || fail "the preview is not pokona's"
echo "xscreensaver-settings read pokona.xml without complaint and previews pokona"
