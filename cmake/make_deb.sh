#!/bin/sh
# Makes a Debian package of a Linux program from a Release build without the
# sanitizers: make_deb.sh PACKAGE ROOT BUILD DIST VERSION writes
# DIST/PACKAGE_VERSION-1_amd64.deb, with its dependencies worked out by
# dpkg-shlibdeps, for one of
#   pokona-xscreensaver, the X11 program for XScreenSaver:
#     /usr/libexec/xscreensaver/pokona                    the program
#     /usr/share/xscreensaver/config/pokona.xml           its settings for xscreensaver-settings
#     /usr/share/applications/screensavers/pokona.desktop its entry for MATE's screen saver
#     /usr/share/man/man6/pokona.6.gz                     its manual page
#   pokona-wayland, the Wayland program:
#     /usr/bin/pokona-wayland                             the program
#     /usr/share/man/man6/pokona-wayland.6.gz             its manual page
set -e
package=$1
root=$2
build=$3
dist=$4
version=$5-1
case $package in
  pokona-xscreensaver) program=/usr/libexec/xscreensaver/pokona built=x11/pokona manual=pokona.6 ;;
  pokona-wayland) program=/usr/bin/pokona-wayland built=wayland/pokona-wayland manual=pokona-wayland.6 ;;
  *) echo "make_deb.sh: no package $package (pokona-xscreensaver or pokona-wayland)" >&2; exit 2 ;;
esac
# Who answers for the package: set POKONA_MAINTAINER to a real address.
maintainer=${POKONA_MAINTAINER:-pokona developers <pokona@example.org>}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
umask 022
tree="$stage/$package"
# Its folders made in one order, so that md5sums lists the files alike each time.
folders="$tree/DEBIAN $tree${program%/*}"
[ "$package" = pokona-xscreensaver ] &&
  folders="$folders $tree/usr/share/xscreensaver/config $tree/usr/share/applications/screensavers"
mkdir -p $folders "$tree/usr/share/doc/$package" "$tree/usr/share/man/man6"
# Stripped as Debian strips its programs: no symbols, no compiler notes.
install -m 755 "$build/$built" "$tree$program"
strip --remove-section=.comment --remove-section=.note --strip-unneeded "$tree$program"
[ "$package" = pokona-xscreensaver ] &&
  install -m 644 "$build/pokona.xml" "$tree/usr/share/xscreensaver/config/pokona.xml"
gzip -9n < "$build/$manual" > "$tree/usr/share/man/man6/$manual.gz"
chmod 644 "$tree/usr/share/man/man6/$manual.gz"
if [ "$package" = pokona-xscreensaver ]; then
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
fi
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
case $package in
  pokona-xscreensaver) change="The ocean sunfish screen saver for XScreenSaver, built from the same
    core as pokona.scr." ;;
  pokona-wayland) change="The ocean sunfish screen saver for Wayland desktops, built from the
    same core as pokona.scr." ;;
esac
cat > "$stage/changelog" <<END
$package ($version) unstable; urgency=medium

  * $change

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
depends=$(cd "$stage" && dpkg-shlibdeps -O "$tree$program" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
installed=$(du -sk "$tree/usr" | cut -f1)
if [ "$package" = pokona-xscreensaver ]; then
  relations="Recommends: xscreensaver, fonts-ipafont-gothic | fonts-noto-cjk"
  description="Description: ocean sunfish screen saver for XScreenSaver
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
 itself: each user adds one line to the \"programs:\" list in
 ~/.xscreensaver (options may follow --root):
 .
   \"Pokona\" pokona --root \\n\\
 .
 MATE's screen saver finds it without that."
else
  relations="Recommends: fonts-ipafont-gothic | fonts-noto-cjk
Suggests: swayidle"
  description="Description: ocean sunfish screen saver for Wayland desktops
 Ocean sunfish (manbou) swim across every output over a plain colour or a
 stretched picture, with an optional clock in Japanese or English and, now
 and then, a bubbly sound.
 .
 This is the screen saver pokona.scr of Windows as a program for Wayland
 compositors with the layer shell (sway, Hyprland, river, KDE Plasma),
 built from the same core; its settings are command-line options. On
 GNOME, which has no layer shell, it opens one fullscreen window per
 monitor instead.
 .
 An idle daemon starts it after the idle time, as with swayidle:
 .
   swayidle -w timeout 300 'pokona-wayland'
 .
 or hypridle's \"on-timeout = pokona-wayland\"; \"pokona-wayland --idle 300\"
 waits for the idle time by itself. Input ends it."
fi
cat > "$tree/DEBIAN/control" <<END
Package: $package
Version: $version
Architecture: amd64
Maintainer: $maintainer
Installed-Size: $installed
Depends: $depends
$relations
Section: x11
Priority: optional
$description
END
(cd "$tree" && find usr -type f -exec md5sum {} + > DEBIAN/md5sums)
chmod 644 "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"
mkdir -p "$dist"
out="$dist/${package}_${version}_amd64.deb"
dpkg-deb --root-owner-group -Zxz --build "$tree" "$out" >/dev/null
echo "$out"
