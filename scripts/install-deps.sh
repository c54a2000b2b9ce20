#!/bin/sh
# Installs from Debian's packages whatever the build, the saver and the tests
# need and this machine does not have yet.
set -e
packages="cmake g++ make g++-mingw-w64-x86-64 wine wine64 xvfb xauth fonts-ipafont x11-utils x11-xserver-utils
imagemagick xdotool googletest libgtest-dev libbenchmark-dev"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
