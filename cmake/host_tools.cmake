# The art and the wave files are made at build time by programs of ours that
# run on the build machine, so they are compiled with the host's compiler.
find_program(POKONA_HOST_CXX NAMES g++ c++ REQUIRED)

file(GLOB POKONA_MAKE_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/art/*.cpp)
set(POKONA_MAKE_ART ${CMAKE_BINARY_DIR}/host/make_art)
add_custom_command(
  OUTPUT ${POKONA_MAKE_ART}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${POKONA_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -I${CMAKE_SOURCE_DIR}
          ${POKONA_MAKE_ART_SOURCES} ${CMAKE_SOURCE_DIR}/settings/palette.cpp -o ${POKONA_MAKE_ART}
  DEPENDS ${POKONA_MAKE_ART_SOURCES} ${CMAKE_SOURCE_DIR}/settings/palette.cpp
  COMMENT "Building the art program for the build machine")

set(POKONA_ART_NAMES right0 right1 right2 right3 right4 right5 right6 right_mask
                     left0 left1 left2 left3 left4 left5 left6 left_mask)
set(POKONA_ART_FILES)
foreach(name ${POKONA_ART_NAMES})
  list(APPEND POKONA_ART_FILES ${CMAKE_BINARY_DIR}/art/${name}.bmp)
endforeach()
add_custom_command(
  OUTPUT ${POKONA_ART_FILES}
  COMMAND ${POKONA_MAKE_ART} ${CMAKE_BINARY_DIR}/art
  DEPENDS ${POKONA_MAKE_ART}
  COMMENT "Drawing the sunfish art")
add_custom_target(pokona_art_files DEPENDS ${POKONA_ART_FILES})

file(GLOB POKONA_MAKE_SOUNDS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sounds/*.cpp)
set(POKONA_MAKE_SOUNDS ${CMAKE_BINARY_DIR}/host/make_sounds)
add_custom_command(
  OUTPUT ${POKONA_MAKE_SOUNDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${POKONA_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -I${CMAKE_SOURCE_DIR}
          ${POKONA_MAKE_SOUNDS_SOURCES} -o ${POKONA_MAKE_SOUNDS}
  DEPENDS ${POKONA_MAKE_SOUNDS_SOURCES}
  COMMENT "Building the sound program for the build machine")
set(POKONA_SOUND_FILES
  ${CMAKE_BINARY_DIR}/ポコナ1.WAV ${CMAKE_BINARY_DIR}/ポコナ2.WAV ${CMAKE_BINARY_DIR}/ポコナ3.WAV)
add_custom_command(
  OUTPUT ${POKONA_SOUND_FILES}
  COMMAND ${POKONA_MAKE_SOUNDS} ${CMAKE_BINARY_DIR}
  DEPENDS ${POKONA_MAKE_SOUNDS}
  COMMENT "Making the wave sounds")
add_custom_target(pokona_sound_files ALL DEPENDS ${POKONA_SOUND_FILES})
