#!/bin/sh
# Installs what is missing, builds pokona.scr (when it is not up to date) and
# makes the packages for Windows users in build/dist:
#   pokona-<version>-x64.msi   the installer
#   pokona-<version>-x64.zip   pokona.scr, the wave files and a short README
# The version is the project version in CMakeLists.txt.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cmake --build "$root/build/win" --target pokona_package
ls -1 "$root"/build/dist/pokona-*-x64.msi "$root"/build/dist/pokona-*-x64.zip
