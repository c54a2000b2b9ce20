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

# The art's file names and its first bitmap resource number, in picture
# order, and the icon's file name, as saver/art_layout.h states them for the
# art program and the saver.
set(POKONA_ART_LAYOUT ${CMAKE_SOURCE_DIR}/saver/art_layout.h)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${POKONA_ART_LAYOUT})
file(READ ${POKONA_ART_LAYOUT} POKONA_ART_LAYOUT_TEXT)
string(REGEX MATCH "kArtFileNames{[^}]*}" POKONA_ART_NAMES "${POKONA_ART_LAYOUT_TEXT}")
string(REGEX MATCHALL "\"[^\"]+\"" POKONA_ART_NAMES "${POKONA_ART_NAMES}")
string(REGEX MATCH "#define IDB_ART_FIRST ([0-9]+)" POKONA_ART_FIRST_ID "${POKONA_ART_LAYOUT_TEXT}")
set(POKONA_ART_FIRST_ID ${CMAKE_MATCH_1})
if(NOT POKONA_ART_NAMES OR NOT POKONA_ART_FIRST_ID)
  message(FATAL_ERROR "saver/art_layout.h: cannot read the art's file names and first resource number")
endif()
set(POKONA_ART_FILES)
foreach(name ${POKONA_ART_NAMES})
  string(REPLACE "\"" "" name ${name})
  list(APPEND POKONA_ART_FILES ${CMAKE_BINARY_DIR}/art/${name})
endforeach()
string(REGEX MATCH "kIconFileName = \"([^\"]+)\"" POKONA_ICON_NAME "${POKONA_ART_LAYOUT_TEXT}")
if(NOT POKONA_ICON_NAME)
  message(FATAL_ERROR "saver/art_layout.h: cannot read the icon's file name")
endif()
set(POKONA_ICON_FILE ${CMAKE_BINARY_DIR}/art/${CMAKE_MATCH_1})
add_custom_command(
  OUTPUT ${POKONA_ART_FILES} ${POKONA_ICON_FILE}
  COMMAND ${POKONA_MAKE_ART} ${CMAKE_BINARY_DIR}/art
  DEPENDS pokona_host_tools ${POKONA_MAKE_ART}
  COMMENT "Drawing the sunfish art")
add_custom_target(pokona_art_files DEPENDS ${POKONA_ART_FILES} ${POKONA_ICON_FILE})

set(POKONA_SOUND_FILES
  ${CMAKE_BINARY_DIR}/ポコナ1.WAV ${CMAKE_BINARY_DIR}/ポコナ2.WAV ${CMAKE_BINARY_DIR}/ポコナ3.WAV)
add_custom_command(
  OUTPUT ${POKONA_SOUND_FILES}
  COMMAND ${POKONA_MAKE_SOUNDS} ${CMAKE_BINARY_DIR}
  DEPENDS pokona_host_tools ${POKONA_MAKE_SOUNDS}
  COMMENT "Making the wave sounds")
add_custom_target(pokona_sound_files ALL DEPENDS ${POKONA_SOUND_FILES})
