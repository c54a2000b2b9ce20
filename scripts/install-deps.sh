#!/bin/sh
# Installs from Debian's packages whatever the build, the saver (for Windows
# and for Linux) and the tests need and this machine does not have yet.
set -e
packages="cmake g++ make g++-mingw-w64-x86-64 wine wine64 xvfb xserver-xephyr xauth faketime fonts-ipafont x11-utils x11-xserver-utils
imagemagick xdotool clang llvm googletest libgtest-dev libbenchmark-dev zlib1g-dev locales wixl msitools osslsigncode openssl
libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxft-dev libfontconfig-dev libgdk-pixbuf-2.0-dev libpulse-dev
xscreensaver xfishtank lintian dpkg-dev libxml2-utils pulseaudio pulseaudio-utils man-db groff-base
libgtk-3-dev libgtk-layer-shell-dev libwayland-dev plasma-wayland-protocols sway grim wtype swayidle
emscripten chromium chromium-driver python3-selenium"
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

# Wine takes its ANSI code page (932) and its file-name encoding from the
# locale: with ja_JP.UTF-8 generated, Japanese file names work as well.
if ! locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  if grep -qE '^# *ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $SUDO sed -i -E 's/^# *(ja_JP.UTF-8 UTF-8)/\1/' /etc/locale.gen
  else
    echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
