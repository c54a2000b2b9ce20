#!/bin/sh
# The Debian package that scripts/package.sh makes: it holds exactly the
# program, the settings page, the MATE entry and the manual page (with the
# package's own papers), each with its mode and owner; its fields and
# dependencies fit the program; lintian has nothing to say of it; its
# settings page is the one the build writes (which the settings page test
# reads in xscreensaver-settings); and its manual page is the build's, which
# man shows and groff formats without a warning. Skipped (77) when the
# package has not been made: package_test.sh DEB VERSION PAGE MANUAL.
deb=$1
version=$2
page=$3
manual=$4
[ -f "$deb" ] || { echo "no package at $deb: scripts/package.sh makes it"; exit 77; }
command -v lintian >/dev/null || exit 77
package=pokona-xscreensaver
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The files, their modes and owners, in the order of their paths.
expected="-rwxr-xr-x root/root ./usr/libexec/xscreensaver/pokona
-rw-r--r-- root/root ./usr/share/applications/screensavers/pokona.desktop
-rw-r--r-- root/root ./usr/share/doc/$package/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/$package/copyright
-rw-r--r-- root/root ./usr/share/lintian/overrides/$package
-rw-r--r-- root/root ./usr/share/man/man6/pokona.6.gz
-rw-r--r-- root/root ./usr/share/xscreensaver/config/pokona.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3)
[ "$files" = "$expected" ] || fail "the package holds
$files
and not
$expected"

field() { dpkg-deb -f "$deb" "$1"; }
# The description says what XScreenSaver's users must do themselves, and
# the line they add.
field Description | grep -q "each user adds one line to the \"programs:\" list in" &&
  field Description | grep -qxF '   "Pokona" pokona --root \n\' ||
  fail "the description does not give the line to add to ~/.xscreensaver:
$(field Description)"
[ "$(field Package)" = "$package" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version: $(field Version), not $version-1"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
# The libraries the program links, as dpkg-shlibdeps found them; none of the
# test build's sanitizers.
depends=$(field Depends)
for library in libc6 libx11-6 libxext6 libxrandr2 libxft2 libfontconfig1 libgdk-pixbuf-2.0-0 libpulse0; do
  echo "$depends" | grep -q "\\b$library\\b" || fail "Depends lacks $library: $depends"
done
echo "$depends" | grep -qE 'libasan|libubsan' && fail "Depends names a sanitizer: $depends"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
cmp -s "$unpacked/usr/share/xscreensaver/config/pokona.xml" "$page" ||
  fail "the packaged pokona.xml is not the build's"
installed="$unpacked/usr/share/man/man6/pokona.6.gz"
gzip -dc "$installed" | cmp -s - "$manual" || fail "the packaged pokona.6 is not the build's"
# Formatted without a warning, found by its name, and listing every option
# that --help lists.
warnings=$(gzip -dc "$installed" | LC_ALL=C groff -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff warns of pokona.6:
$warnings"
lexgrog "$installed" | grep -q 'pokona - ocean sunfish' || fail "lexgrog finds no name in pokona.6: $(lexgrog "$installed")"
shown=$(MANWIDTH=200 LC_ALL=C man -l "$installed" 2>&1)
options=$("$unpacked/usr/libexec/xscreensaver/pokona" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
for option in $options; do
  echo "$shown" | grep -q -- "$option" || fail "man pokona lacks $option"
done
echo "$shown" | grep -q '"Pokona" pokona --root' || fail "man pokona does not say how to add it to XScreenSaver"
desktop="$unpacked/usr/share/applications/screensavers/pokona.desktop"
grep -qx 'Exec=/usr/libexec/xscreensaver/pokona --root' "$desktop" || fail "pokona.desktop runs $(grep ^Exec= "$desktop")"
grep -qx 'Categories=Screensaver;' "$desktop" || fail "pokona.desktop is not in the Screensaver category"
# The packaged program runs on this machine.
"$unpacked/usr/libexec/xscreensaver/pokona" --help | grep -q -- '--background' || fail "the packaged program does not run"

# Not an error, not a warning, not even a remark (the one override is the
# package's own: it is not a Debian upload closing a bug).
report=$(lintian --display-info --fail-on error,warning,info "$deb" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "lintian (status $status):
$report"

[ "$failed" -eq 0 ] && echo "the package holds what it should and lintian is content"
exit "$failed"
