#!/bin/sh
# Installs what is missing, builds pokona.scr (when it is not up to date) and
# makes the packages for Windows users in build/dist:
#   pokona-<version>-x64.msi   the installer
#   pokona-<version>-x64.zip   pokona.scr, the wave files and a short README
# and the Linux programs' packages, from a Release build without the
# sanitizers in build/linux:
#   pokona-xscreensaver_<version>-1_amd64.deb   the X11 program
#   pokona-wayland_<version>-1_amd64.deb        the Wayland program
# and the browser page, built with emscripten (scripts/build-web.sh):
#   pokona-web/                  pokona.html (one file), index.html and the modules
#   pokona-web-<version>.zip     the same folder's contents
# The version is the project version in CMakeLists.txt.
#
# Given a certificate, pokona.scr, the custom actions' DLL and the MSI are
# signed (Authenticode, SHA-256; cmake/sign.sh), the two programs before they
# go into the MSI and the zip:
#   POKONA_SIGNING_CERT       a PKCS#12 file with the certificate and its key
#   POKONA_SIGNING_PASSWORD   its password (never printed, on no command line)
#   POKONA_SIGNING_TIMESTAMP  an RFC 3161 timestamp server's URL (optional)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
[ -n "$POKONA_SIGNING_CERT" ] ||
  echo "Not signed: no POKONA_SIGNING_CERT (how to sign a release: docs/packaging.md)"
cmake --build "$root/build/win" --target pokona_package
linux="$root/build/linux"
# Built with Debian's hardening flags, all of them, as a Debian package's
# programs are.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$linux" -DCMAKE_BUILD_TYPE=Release -DPOKONA_SANITIZE=OFF \
  -DCMAKE_CXX_FLAGS="$(cd "$root" && dpkg-buildflags --get CPPFLAGS) $(cd "$root" && dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$linux" -j "$jobs" --target pokona pokona_saver_xml pokona_man_page \
  pokona-wayland pokona_wayland_man_page
version=$(sed -n 's/^project(pokona VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
"$root/cmake/make_deb.sh" pokona-xscreensaver "$root" "$linux" "$root/build/dist" "$version" >/dev/null
"$root/cmake/make_deb.sh" pokona-wayland "$root" "$linux" "$root/build/dist" "$version" >/dev/null
"$root/scripts/build-web.sh" --target pokona_web_package
ls -1 "$root"/build/dist/pokona-*-x64.msi "$root"/build/dist/pokona-*-x64.zip \
  "$root"/build/dist/pokona-xscreensaver_*_amd64.deb "$root"/build/dist/pokona-wayland_*_amd64.deb \
  "$root"/build/dist/pokona-web-*.zip
