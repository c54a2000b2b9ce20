# The packages for Windows users (scripts/package.sh builds this target):
#   pokona-<version>-x64.msi  the installer (cmake/make_msi.cmake, wixl):
#                             pokona.scr, its icon and its custom actions
#   pokona-<version>-x64.zip  pokona.scr, the three wave files and a short
#                             README for installing by hand
# Their names follow the project version.
set(POKONA_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where the packages are made")
set(POKONA_PACKAGE_BASE pokona-${PROJECT_VERSION}-x64)
set(POKONA_MSI ${POKONA_DIST_DIR}/${POKONA_PACKAGE_BASE}.msi)
set(POKONA_ZIP ${POKONA_DIST_DIR}/${POKONA_PACKAGE_BASE}.zip)
set(POKONA_WXS ${CMAKE_SOURCE_DIR}/installer/pokona.wxs)
set(POKONA_MAKE_MSI ${CMAKE_SOURCE_DIR}/cmake/make_msi.cmake)
# What make_msi.cmake packages, and what a package depends on.
set(POKONA_MSI_FILES -DSAVER=$<TARGET_FILE:pokona> -DACTIONS=$<TARGET_FILE:pokona_actions> -DICON=${POKONA_ICON_FILE})
set(POKONA_MSI_DEPENDS pokona $<TARGET_FILE:pokona> pokona_actions $<TARGET_FILE:pokona_actions> pokona_art_files
    ${POKONA_ICON_FILE} ${POKONA_WXS} ${POKONA_MAKE_MSI})

add_custom_command(
  OUTPUT ${POKONA_MSI}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POKONA_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} ${POKONA_MSI_FILES} -DWXS=${POKONA_WXS}
          -DOUTPUT=${POKONA_MSI} -P ${POKONA_MAKE_MSI}
  DEPENDS ${POKONA_MSI_DEPENDS}
  COMMENT "Making ${POKONA_PACKAGE_BASE}.msi"
  VERBATIM)

# The README is kept with LF line ends; the zip gets Windows' CRLF.
set(POKONA_ZIP_README ${CMAKE_BINARY_DIR}/generated/README.txt)
set(POKONA_VERSION ${PROJECT_VERSION})
configure_file(${CMAKE_SOURCE_DIR}/installer/README.txt ${POKONA_ZIP_README} @ONLY NEWLINE_STYLE CRLF)
set(POKONA_ZIP_FOLDER ${CMAKE_BINARY_DIR}/zip)
set(POKONA_ZIP_ENTRIES pokona.scr README.txt)
foreach(file ${POKONA_SOUND_FILES})
  get_filename_component(name ${file} NAME)
  list(APPEND POKONA_ZIP_ENTRIES ${name})
endforeach()
add_custom_command(
  OUTPUT ${POKONA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${POKONA_ZIP_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POKONA_ZIP_FOLDER} ${POKONA_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:pokona> ${POKONA_SOUND_FILES} ${POKONA_ZIP_README}
          ${POKONA_ZIP_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${POKONA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${POKONA_ZIP_FOLDER}
          ${CMAKE_COMMAND} -E tar cf ${POKONA_ZIP} --format=zip ${POKONA_ZIP_ENTRIES}
  DEPENDS pokona $<TARGET_FILE:pokona> ${POKONA_SOUND_FILES} ${POKONA_ZIP_README}
  COMMENT "Making ${POKONA_PACKAGE_BASE}.zip"
  VERBATIM)

add_custom_target(pokona_package DEPENDS ${POKONA_MSI} ${POKONA_ZIP})
