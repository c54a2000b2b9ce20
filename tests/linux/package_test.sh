#!/bin/sh
# A Debian package that scripts/package.sh makes, pokona-xscreensaver (the
# X11 program) or pokona-wayland: it holds exactly its program and its manual
# page (and the X11 one its settings page and MATE entry), with the
# package's own papers, each with its mode and owner; its fields and
# dependencies fit the program; its description says how the program is
# started; lintian has nothing to say of it; what the build writes (the
# settings page, which the settings page test reads in xscreensaver-settings,
# and the manual page) is packaged as written; and its manual page is found
# by its name, formatted by groff without a warning, and lists every option
# of --help. Skipped (77) when the package has not been made:
#   package_test.sh PACKAGE DEB VERSION MANUAL [PAGE]
package=$1
deb=$2
version=$3
manual=$4
page=$5
[ -f "$deb" ] || { echo "no package at $deb: scripts/package.sh makes it"; exit 77; }
command -v lintian >/dev/null || exit 77
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# What each package holds and needs: the program's path and name, the files
# beside its papers (their modes and owners, in the order of their paths),
# the libraries it links, and a line its description and its manual page
# each give to start it.
papers="-rw-r--r-- root/root ./usr/share/doc/$package/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/$package/copyright
-rw-r--r-- root/root ./usr/share/lintian/overrides/$package"
linux_libraries="libc6 libfontconfig1 libgdk-pixbuf-2.0-0 libpulse0"
case $package in
  pokona-xscreensaver)
    program=/usr/libexec/xscreensaver/pokona
    expected="-rwxr-xr-x root/root ./usr/libexec/xscreensaver/pokona
-rw-r--r-- root/root ./usr/share/applications/screensavers/pokona.desktop
$papers
-rw-r--r-- root/root ./usr/share/man/man6/pokona.6.gz
-rw-r--r-- root/root ./usr/share/xscreensaver/config/pokona.xml"
    libraries="$linux_libraries libx11-6 libxext6 libxrandr2 libxft2"
    described='   "Pokona" pokona --root \n\'
    shown_start='"Pokona" pokona --root' ;;
  pokona-wayland)
    program=/usr/bin/pokona-wayland
    expected="-rwxr-xr-x root/root ./usr/bin/pokona-wayland
$papers
-rw-r--r-- root/root ./usr/share/man/man6/pokona-wayland.6.gz"
    libraries="$linux_libraries libgtk-3-0 libgtk-layer-shell0 libwayland-client0 libpango-1.0-0 libcairo2"
    described="   swayidle -w timeout 300 'pokona-wayland'"
    shown_start="swayidle -w timeout 300 'pokona-wayland'" ;;
  *) echo "no package $package"; exit 2 ;;
esac
name=${program##*/}

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3)
[ "$files" = "$expected" ] || fail "the package holds
$files
and not
$expected"

field() { dpkg-deb -f "$deb" "$1"; }
field Description | grep -qxF -- "$described" || fail "the description does not give the line
$described
but says
$(field Description)"
# The X11 one says what XScreenSaver's users must do themselves.
[ "$package" = pokona-xscreensaver ] &&
  ! field Description | grep -q "each user adds one line to the \"programs:\" list in" &&
  fail "the description does not say that each user adds a line to ~/.xscreensaver"
[ "$(field Package)" = "$package" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version), not $version-1"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
# The libraries the program links, as dpkg-shlibdeps found them; none of the
# test build's sanitizers.
depends=$(field Depends)
for library in $libraries; do
  echo "$depends" | grep -q "\\b$library\\b" || fail "Depends lacks $library: $depends"
done
echo "$depends" | grep -qE 'libasan|libubsan' && fail "Depends names a sanitizer: $depends"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
if [ -n "$page" ]; then
  cmp -s "$unpacked/usr/share/xscreensaver/config/$name.xml" "$page" ||
    fail "the packaged $name.xml is not the build's"
fi
installed="$unpacked/usr/share/man/man6/$name.6.gz"
gzip -dc "$installed" | cmp -s - "$manual" || fail "the packaged $name.6 is not the build's"
# Formatted without a warning, found by its name, and listing every option
# that --help lists.
warnings=$(gzip -dc "$installed" | LC_ALL=C groff -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff warns of $name.6:
$warnings"
lexgrog "$installed" | grep -q "$name - ocean sunfish" || fail "lexgrog finds no name in $name.6: $(lexgrog "$installed")"
shown=$(MANWIDTH=200 LC_ALL=C man -l "$installed" 2>&1)
options=$("$unpacked$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "the packaged program lists no options"
for option in $options; do
  echo "$shown" | grep -q -- "$option" || fail "man $name lacks $option"
done
echo "$shown" | grep -qF -- "$shown_start" || fail "man $name does not say how to start it ($shown_start)"
case $package in
  pokona-xscreensaver)
    desktop="$unpacked/usr/share/applications/screensavers/pokona.desktop"
    grep -qx 'Exec=/usr/libexec/xscreensaver/pokona --root' "$desktop" || fail "pokona.desktop runs $(grep ^Exec= "$desktop")"
    grep -qx 'Categories=Screensaver;' "$desktop" || fail "pokona.desktop is not in the Screensaver category" ;;
  pokona-wayland)
    # hypridle's line, and GNOME, where there is no layer shell.
    echo "$shown" | grep -qF 'on-timeout = pokona-wayland' || fail "man $name does not say how hypridle starts it"
    echo "$shown" | grep -A3 '^GNOME' | grep -q 'one fullscreen window per monitor' ||
      fail "man $name does not say what it does on GNOME" ;;
esac
# The packaged program runs on this machine.
"$unpacked$program" --help | grep -q -- '--background' || fail "the packaged program does not run"

# Not an error, not a warning, not even a remark (the one override is the
# package's own: it is not a Debian upload closing a bug).
report=$(lintian --display-info --fail-on error,warning,info "$deb" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "lintian (status $status):
$report"

[ "$failed" -eq 0 ] && echo "the package holds what it should and lintian is content"
exit "$failed"
