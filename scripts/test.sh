#!/bin/bash
# Installs what is missing, builds the browser page, the native core (under
# ASan and UBSan) and the Windows build, and runs every test: the native unit
# tests and the page's, then the Win32 and end-to-end tests under Wine on a
# virtual X display with the Japanese code page, in a Wine prefix made afresh
# inside the build folder.
# Ends with a summary line and exits non-zero on any failure.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/install-deps.sh"

# The browser page first: the native tree's page tests open what it writes.
"$root/scripts/build-web.sh"

native="$root/build/native"
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$native" -j "$jobs"
# The Windows build and the packages (the installer's test installs them).
"$root/scripts/package.sh"
win="$root/build/win"

set +e
# Virtual displays of their own, so tests never touch the user's screen: one
# of 1024 x 768, and for the two-monitor tests a nested X server with two
# heads side by side (1024 x 768 primary, 800 x 600 at its right), which
# Wine reports as two monitors. The nested one needs a host display with
# room for its window.
. "$root/scripts/x-display.sh"
n=$(free_display 70)
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wait_display "$n"
export DISPLAY=":$n"
host=$(free_display $((n + 1)))
Xvfb ":$host" -screen 0 2000x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_host=$!
wait_display "$host"
heads=$(free_display $((host + 1)))
DISPLAY=":$host" Xephyr ":$heads" +xinerama -extension RANDR -screen 1024x768 -screen 800x600 -nolisten tcp \
  >/dev/null 2>&1 &
xephyr=$!
wait_display "$heads"
export POKONA_TWO_HEAD_DISPLAY=":$heads"
WINEPREFIX="$win/wine"
. "$root/scripts/wine-env.sh"
# The two-monitor tests run in a Wine session and prefix of their own, at
# 144 dots per inch (150 %).
two_heads_env() {
  wine_env env DISPLAY="$POKONA_TWO_HEAD_DISPLAY" WINEPREFIX="$win/wine-two-heads" "$@"
}
cleanup() {
  wine_env wineserver -k >/dev/null 2>&1
  two_heads_env wineserver -k >/dev/null 2>&1
  wine_env env WINEPREFIX="$win/wine-desktop" wineserver -k >/dev/null 2>&1
  kill "$xephyr" "$xvfb_host" "$xvfb" 2>/dev/null
}
trap cleanup EXIT
rm -rf "$win/wine" "$win/wine-two-heads" "$win/wine-desktop"
wine_env wineserver -p >/dev/null 2>&1 &
"$root/scripts/wine-prefix.sh"
two_heads_env sh -c "'$root/scripts/wine-prefix.sh' &&
  wine reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 &&
  wineserver -k; wineserver -w"
two_heads_env wineserver -p >/dev/null 2>&1 &
two_heads_env wine cmd /c exit >/dev/null 2>&1

# The closing counts come from ctest's JUnit reports, one per build.
reports=$(mktemp -d)
ctest --test-dir "$native" --output-on-failure -j "$jobs" --output-junit "$reports/native.xml"
native_rc=$?
ctest --test-dir "$win" --output-on-failure --timeout 300 --output-junit "$reports/win.xml"
win_rc=$?

# An attribute of a report's <testsuite> element (0 when there is no report).
suite_count() {
  value=
  [ -f "$1" ] && value=$(tr '\n' ' ' < "$1" | sed -E 's/^.*<testsuite ([^>]*)>.*$/\1/' |
    sed -nE "s/^(.*[[:space:]])?$2=\"([0-9]+)\".*$/\2/p")
  echo "${value:-0}"
}
passed=0
failed=0
skipped=0
for report in "$reports/native.xml" "$reports/win.xml"; do
  total=$(suite_count "$report" tests)
  bad=$(suite_count "$report" failures)
  # Skipped and disabled tests did not run.
  notrun=$(( $(suite_count "$report" skipped) + $(suite_count "$report" disabled) ))
  passed=$((passed + total - bad - notrun))
  failed=$((failed + bad))
  skipped=$((skipped + notrun))
done
rm -rf "$reports"
echo
echo "tests: $passed passed, $failed failed, $skipped skipped"
[ "$native_rc" -eq 0 ] && [ "$win_rc" -eq 0 ] && [ "$failed" -eq 0 ]
