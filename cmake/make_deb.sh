#!/bin/sh
# Makes the Debian package of the Linux program from a Release build without
# the sanitizers: make_deb.sh ROOT BUILD DIST VERSION writes
# DIST/pokona-xscreensaver_VERSION-1_amd64.deb holding
#   /usr/libexec/xscreensaver/pokona                    the program
#   /usr/share/xscreensaver/config/pokona.xml           its settings for xscreensaver-settings
#   /usr/share/applications/screensavers/pokona.desktop its entry for MATE's screen saver
#   /usr/share/man/man6/pokona.6.gz                     its manual page
# with its dependencies worked out by dpkg-shlibdeps.
set -e
root=$1
build=$2
dist=$3
version=$4-1
package=pokona-xscreensaver
# Who answers for the package: set POKONA_MAINTAINER to a real address.
maintainer=${POKONA_MAINTAINER:-pokona developers <pokona@example.org>}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
umask 022
tree="$stage/$package"
mkdir -p "$tree/DEBIAN" "$tree/usr/libexec/xscreensaver" "$tree/usr/share/xscreensaver/config" \
  "$tree/usr/share/applications/screensavers" "$tree/usr/share/doc/$package" "$tree/usr/share/man/man6"
# Stripped as Debian strips its programs: no symbols, no compiler notes.
install -m 755 "$build/x11/pokona" "$tree/usr/libexec/xscreensaver/pokona"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$tree/usr/libexec/xscreensaver/pokona"
install -m 644 "$build/pokona.xml" "$tree/usr/share/xscreensaver/config/pokona.xml"
gzip -9n < "$build/pokona.6" > "$tree/usr/share/man/man6/pokona.6.gz"
chmod 644 "$tree/usr/share/man/man6/pokona.6.gz"
cat > "$tree/usr/share/applications/screensavers/pokona.desktop" <<END
[Desktop Entry]
Type=Application
Name=Pokona
Name[ja]=ポコナスクリーンセーバー
Comment=Ocean sunfish swim across the screen
Comment[ja]=マンボウが画面を泳ぎます
TryExec=/usr/libexec/xscreensaver/pokona
Exec=/usr/libexec/xscreensaver/pokona --root
StartupNotify=false
Terminal=false
Categories=Screensaver;
OnlyShowIn=MATE;GNOME;
END
chmod 644 "$tree/usr/share/applications/screensavers/pokona.desktop"
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
date=$(date -R -d "@$epoch")
year=$(date +%Y -d "@$epoch")
cat > "$tree/usr/share/doc/$package/copyright" <<END
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: pokona
Comment: The sunfish pictures and the bubble sounds are drawn and made by the
 program's own code at build time.

Files: *
Copyright: $year the pokona developers
License: unstated
 The project has not stated a licence yet.
END
cat > "$stage/changelog" <<END
$package ($version) unstable; urgency=medium

  * The ocean sunfish screen saver for XScreenSaver, built from the same
    core as pokona.scr.

 -- $maintainer  $date
END
gzip -9n < "$stage/changelog" > "$tree/usr/share/doc/$package/changelog.Debian.gz"
chmod 644 "$tree/usr/share/doc/$package/"*
# Not a Debian upload, so there is no bug its first version closes.
mkdir -p "$tree/usr/share/lintian/overrides"
echo "$package: initial-upload-closes-no-bugs" > "$tree/usr/share/lintian/overrides/$package"
chmod 644 "$tree/usr/share/lintian/overrides/$package"

# dpkg-shlibdeps works in a source tree: a debian/control of the package.
mkdir -p "$stage/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: amd64\n' "$package" "$package" > "$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O "$tree/usr/libexec/xscreensaver/pokona" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
installed=$(du -sk "$tree/usr" | cut -f1)
cat > "$tree/DEBIAN/control" <<END
Package: $package
Version: $version
Architecture: amd64
Maintainer: $maintainer
Installed-Size: $installed
Depends: $depends
Recommends: xscreensaver, fonts-ipafont-gothic | fonts-noto-cjk
Section: x11
Priority: optional
Description: ocean sunfish screen saver for XScreenSaver
 Ocean sunfish (manbou) swim across the screen over a plain colour, a
 stretched picture or the desktop as it was, with an optional clock in
 Japanese or English and, now and then, a bubbly sound.
 .
 This is the screen saver pokona.scr of Windows as an X11 program, built
 from the same core; its settings are command-line options, and
 xscreensaver-settings shows them with the Windows dialogs' labels.
 .
 XScreenSaver has no list that a package can add its programs to, so
 installing this package does not make it one of XScreenSaver's savers by
 itself: each user adds one line to the "programs:" list in
 ~/.xscreensaver (options may follow --root):
 .
   "Pokona" pokona --root \n\\
 .
 MATE's screen saver finds it without that.
END
(cd "$tree" && find usr -type f -exec md5sum {} + > DEBIAN/md5sums)
chmod 644 "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"
mkdir -p "$dist"
out="$dist/${package}_${version}_amd64.deb"
dpkg-deb --root-owner-group -Zxz --build "$tree" "$out" >/dev/null
echo "$out"
