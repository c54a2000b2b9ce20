# The settings panel's description in the web build (included by
# web/CMakeLists.txt): make_settings_panel is a program of the build machine,
# so it is built in a native tree of its own with the host's compiler (only
# the core and that program, POKONA_HOST_TOOLS_ONLY, as cmake/host_tools.cmake
# builds make_art for the Windows build) and run here; its output goes inline
# into the page before the panel's script.
include(ExternalProject)
set(POKONA_PANEL_HOST_DIR ${CMAKE_BINARY_DIR}/host)
set(POKONA_MAKE_SETTINGS_PANEL ${POKONA_PANEL_HOST_DIR}/make_settings_panel)
ExternalProject_Add(pokona_panel_host_tool
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${POKONA_PANEL_HOST_DIR}
  CMAKE_ARGS -DPOKONA_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_C_COMPILER=cc -DCMAKE_CXX_COMPILER=c++
  # Only that program; the outer make's job server is not handed down to a
  # command, so the inner build is told of none.
  BUILD_COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS
                ${CMAKE_COMMAND} --build <BINARY_DIR> --target make_settings_panel
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${POKONA_MAKE_SETTINGS_PANEL}
  INSTALL_COMMAND ""
  TEST_COMMAND "")

set(POKONA_SETTINGS_PANEL_DESCRIPTION ${CMAKE_CURRENT_BINARY_DIR}/settings_panel_description.js)
add_custom_command(
  OUTPUT ${POKONA_SETTINGS_PANEL_DESCRIPTION}
  COMMAND ${POKONA_MAKE_SETTINGS_PANEL} ${POKONA_SETTINGS_PANEL_DESCRIPTION}
  DEPENDS pokona_panel_host_tool ${POKONA_MAKE_SETTINGS_PANEL}
  COMMENT "Writing the settings panel's description")
list(APPEND POKONA_PAGE_EXTRA_SCRIPTS ${POKONA_SETTINGS_PANEL_DESCRIPTION})
list(APPEND POKONA_PAGE_EXTRA_DEPENDS ${POKONA_SETTINGS_PANEL_DESCRIPTION})
