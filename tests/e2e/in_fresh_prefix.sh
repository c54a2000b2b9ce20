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
WINEPREFIX="$prefix"
. "$root/scripts/wine-env.sh"
"$root/scripts/wine-prefix.sh"
status=0
wine_env wine "$@" || status=$?
wineserver -k 2>/dev/null || true
rm -rf "$prefix"
exit $status
