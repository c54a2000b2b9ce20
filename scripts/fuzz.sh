#!/bin/bash
# Builds the fuzz targets (tests/fuzz, one libFuzzer program per reader of
# outside bytes) with clang in build/fuzz and runs each for the given seconds
# (default 10) over its seed corpus, one after another. Prints, per target,
# the inputs run (in all and a second), libFuzzer's coverage figures (cov:
# edges, ft: features) and the inputs of its corpus (corp:),
# and exits non-zero on any crash, leak, sanitizer report or failed property;
# the input that caused it is kept in build/fuzz/crashes.
#
#   scripts/fuzz.sh [seconds] [target ...]   # 0 seconds: build only
#
# Exits 77 (nothing run) when no clang that links -fsanitize=fuzzer is found.
# New inputs that reach further are kept in build/fuzz/corpus/<target>, so
# later runs go on from them; the seeds in tests/fuzz/corpus are only read.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
[ $# -gt 0 ] && shift
build="${POKONA_FUZZ_BUILD:-$root/build/fuzz}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: no clang++ (scripts/install-deps.sh installs it); nothing run"
  exit 77
fi
# POKONA_FUZZ_BUILT=1: the targets are built already (the native tests build
# them once, then run the targets side by side).
if [ "${POKONA_FUZZ_BUILT:-0}" != 1 ]; then
  cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null || exit 1
  cmake --build "$build" -j1 >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }
fi

. "$root/scripts/fuzz-targets.sh"
fuzz_targets "$@"
for target in "${targets[@]}"; do
  if [ ! -x "$build/$target" ]; then
    echo "fuzz: $target was not built: clang++ cannot link -fsanitize=fuzzer; nothing run"
    exit 77
  fi
done
[ "$seconds" = 0 ] && exit 0

mkdir -p "$build/crashes" "$build/logs"
failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  # A log of this run's own, so runs side by side never share one; kept
  # only when the run fails.
  log=$(mktemp "$build/logs/$target-XXXXXX.log")
  mkdir -p "$corpus"
  # Undefined behaviour aborts (the targets are built so), leaks are
  # reported at the end of each input, and an input that takes more than
  # 10 seconds counts as a hang.
  "$build/$target" -max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  last=$(grep -E '^#[0-9]+.* cov: ' "$log" | tail -n 1)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  corp=$(sed -nE 's/.* corp: ([0-9]+)\/.*/\1/p' <<<"$last")
  persecond=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  if [ "$rc" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:|property failed' "$log"; then
    failed=1
    echo "fuzz: $target FAILED (exit $rc); its log: $log"
    grep -E 'property failed|runtime error:|ERROR:|SUMMARY:' "$log" | head -n 5
    sed -nE 's/.*Test unit written to (.*)$/  the input kept: \1/p' "$log"
  else
    printf 'fuzz: %-20s %9s runs in %ss (%s a second)  cov: %s  ft: %s  corpus: %s\n' "$target" "${runs:-?}" \
      "$seconds" "${persecond:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}"
    rm -f "$log"
  fi
done
exit "$failed"
