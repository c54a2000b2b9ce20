#!/bin/bash
# Installs what is missing, builds the native core (under ASan and UBSan) and
# the Windows build, and runs every test: the native unit tests, then the
# Win32 and end-to-end tests under Wine on a virtual X display with the
# Japanese code page, in a Wine prefix made afresh inside the build folder.
# Ends with a summary line and exits non-zero on any failure.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$root/scripts/install-deps.sh"

native="$root/build/native"
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$native" -j "$jobs"
# The Windows build and the packages (the installer's test installs them).
"$root/scripts/package.sh"
win="$root/build/win"

set +e
# A virtual display of its own, so tests never touch the user's screen.
for n in $(seq 70 99); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
wine_env() {
  env WINEPREFIX="$win/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ja_JP.UTF-8 "$@"
}
cleanup() {
  wine_env wineserver -k >/dev/null 2>&1
  kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
sleep 1
rm -rf "$win/wine"
wine_env wineserver -p >/dev/null 2>&1 &
WINEPREFIX="$win/wine" "$root/scripts/wine-prefix.sh"

log=$(mktemp)
ctest --test-dir "$native" --output-on-failure -j "$jobs" 2>&1 | tee "$log"
native_rc=${PIPESTATUS[0]}
ctest --test-dir "$win" --output-on-failure --timeout 300 2>&1 | tee -a "$log"
win_rc=${PIPESTATUS[0]}

passed=0
failed=0
while read -r line; do
  total=$(echo "$line" | sed -E 's/.*out of ([0-9]+).*/\1/')
  bad=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed.*/\1/')
  passed=$((passed + total - bad))
  failed=$((failed + bad))
done < <(grep -E "tests passed, [0-9]+ tests? failed out of" "$log")
skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .* \(Skipped\)$' "$log")
passed=$((passed - skipped))
rm -f "$log"
echo
echo "tests: $passed passed, $failed failed, $skipped skipped"
[ "$native_rc" -eq 0 ] && [ "$win_rc" -eq 0 ] && [ "$failed" -eq 0 ]
