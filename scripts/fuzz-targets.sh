# Sourced by the fuzz scripts: sets the array targets to the targets named
# in the arguments, or to every fuzz target in tests/fuzz (fuzz_<target>.cpp)
# when none is named. Needs $root, the project's folder.
fuzz_targets() {
  if [ $# -gt 0 ]; then
    targets=("$@")
    return
  fi
  targets=()
  for source in "$root"/tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
}
