# The art and the wave files are made at build time by programs of ours that
# run on the build machine. They come from this project's own native tree
# (targets make_art and make_sounds), configured and built inside the Windows
# build with the host's compiler (in that tree only the core, the art and
# sound libraries and these two programs are built).
include(ExternalProject)
set(POKONA_HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(POKONA_MAKE_ART ${POKONA_HOST_DIR}/make_art)
set(POKONA_MAKE_SOUNDS ${POKONA_HOST_DIR}/make_sounds)
ExternalProject_Add(pokona_host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${POKONA_HOST_DIR}
  CMAKE_ARGS -DPOKONA_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${POKONA_MAKE_ART} ${POKONA_MAKE_SOUNDS}
  INSTALL_COMMAND ""
  TEST_COMMAND "")

set(POKONA_ART_NAMES right0 right1 right2 right3 right4 right5 right6 right_mask
                     left0 left1 left2 left3 left4 left5 left6 left_mask)
set(POKONA_ART_FILES)
foreach(name ${POKONA_ART_NAMES})
  list(APPEND POKONA_ART_FILES ${CMAKE_BINARY_DIR}/art/${name}.bmp)
endforeach()
add_custom_command(
  OUTPUT ${POKONA_ART_FILES}
  COMMAND ${POKONA_MAKE_ART} ${CMAKE_BINARY_DIR}/art
  DEPENDS pokona_host_tools ${POKONA_MAKE_ART}
  COMMENT "Drawing the sunfish art")
add_custom_target(pokona_art_files DEPENDS ${POKONA_ART_FILES})

set(POKONA_SOUND_FILES
  ${CMAKE_BINARY_DIR}/ポコナ1.WAV ${CMAKE_BINARY_DIR}/ポコナ2.WAV ${CMAKE_BINARY_DIR}/ポコナ3.WAV)
add_custom_command(
  OUTPUT ${POKONA_SOUND_FILES}
  COMMAND ${POKONA_MAKE_SOUNDS} ${CMAKE_BINARY_DIR}
  DEPENDS pokona_host_tools ${POKONA_MAKE_SOUNDS}
  COMMENT "Making the wave sounds")
add_custom_target(pokona_sound_files ALL DEPENDS ${POKONA_SOUND_FILES})
