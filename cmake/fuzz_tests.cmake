# A short run of every fuzz target (tests/fuzz) as tests of the native tree.
# The targets are clang's, so scripts/fuzz.sh builds them in a tree of their
# own (build/fuzz); the first test builds them, and each target's test then
# runs it for POKONA_FUZZ_SECONDS over its corpus and fails on any crash,
# leak, sanitizer report or failed property. Without a clang that links
# -fsanitize=fuzzer they are skipped (scripts/fuzz.sh exits 77).
set(POKONA_FUZZ_SECONDS 8 CACHE STRING "Seconds each fuzz target runs in the native tests")
add_test(NAME fuzz_build COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh 0)
set_tests_properties(fuzz_build PROPERTIES FIXTURES_SETUP pokona_fuzz SKIP_RETURN_CODE 77 TIMEOUT 1800)
file(GLOB POKONA_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
foreach(source ${POKONA_FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" name ${name})
  add_test(NAME fuzz_${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh ${POKONA_FUZZ_SECONDS} ${name})
  set_tests_properties(fuzz_${name} PROPERTIES FIXTURES_REQUIRED pokona_fuzz SKIP_RETURN_CODE 77
                   ENVIRONMENT POKONA_FUZZ_BUILT=1)
endforeach()
