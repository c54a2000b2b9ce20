#!/bin/bash
# The line coverage that the fuzz targets' corpora reach: builds the targets
# (tests/fuzz) with clang's source-based coverage in build/fuzz-coverage,
# runs each once over its corpus (build/fuzz/corpus/<target>, which
# scripts/fuzz.sh grows, and the seeds in tests/fuzz/corpus/<target>)
# without fuzzing, and prints per target llvm-cov's lines, the lines missed
# and the share covered for each of the program's source files it reached.
#
#   scripts/fuzz-coverage.sh [target ...]
#
# Exits 77 (nothing run) without clang++, llvm-profdata or llvm-cov (Debian's
# llvm tools; scripts/install-deps.sh installs them with clang).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build="${POKONA_FUZZ_COVERAGE_BUILD:-$root/build/fuzz-coverage}"
corpora="${POKONA_FUZZ_BUILD:-$root/build/fuzz}/corpus"

for tool in clang++ llvm-profdata llvm-cov; do
  if ! command -v "$tool" >/dev/null; then
    echo "fuzz-coverage: no $tool (scripts/install-deps.sh installs it); nothing run"
    exit 77
  fi
done
coverage="-fprofile-instr-generate -fcoverage-mapping"
mkdir -p "$build"
cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$coverage" \
  -DCMAKE_EXE_LINKER_FLAGS="$coverage" >/dev/null || exit 1
cmake --build "$build" -j1 >"$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

. "$root/scripts/fuzz-targets.sh"
fuzz_targets "$@"
mkdir -p "$build/profiles"
failed=0
for target in "${targets[@]}"; do
  if [ ! -x "$build/$target" ]; then
    echo "fuzz-coverage: $target was not built: clang++ cannot link -fsanitize=fuzzer; nothing run"
    exit 77
  fi
  raw="$build/profiles/$target.profraw"
  rm -f "$raw"
  dirs=("$root/tests/fuzz/corpus/$target")
  [ -d "$corpora/$target" ] && dirs+=("$corpora/$target")
  # -runs=0: each input of the corpus is run once as it is read, then the
  # run ends without fuzzing.
  if ! LLVM_PROFILE_FILE="$raw" "$build/$target" -runs=0 -max_len=4096 "${dirs[@]}" \
      >"$build/profiles/$target.log" 2>&1; then
    echo "fuzz-coverage: $target failed on its corpus; its log: $build/profiles/$target.log"
    failed=1
    continue
  fi
  inputs=$(find "${dirs[@]}" -type f | wc -l)
  llvm-profdata merge -sparse "$raw" -o "$build/profiles/$target.profdata" || { failed=1; continue; }
  echo "fuzz-coverage: $target over its corpus of $inputs inputs"
  # Every source file of the program that the corpus reached at all, with
  # its lines, those missed and the share covered.
  llvm-cov report "$build/$target" -instr-profile="$build/profiles/$target.profdata" \
    -ignore-filename-regex='^/usr/|/tests/' |
    awk -v root="$root/" 'NR > 2 && $1 != "TOTAL" && NF >= 10 && $8 > $9 {
        file = $1; sub(root, "", file); printf "  %-32s %6d lines %6d missed  %s\n", file, $8, $9, $10 }'
done
exit "$failed"
