#!/bin/sh
# Runs a Windows program in a Wine prefix made afresh in the given folder
# (with the Japanese code page, on the current X display), for tests that
# change the machine itself, such as installing and removing the package.
# Usage: in_fresh_prefix.sh <prefix folder> <program> [arguments...]
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$1
shift
rm -rf "$prefix"
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
"$root/scripts/wine-prefix.sh"
status=0
LC_ALL=ja_JP.UTF-8 wine "$@" || status=$?
wineserver -k 2>/dev/null || true
rm -rf "$prefix"
exit $status
