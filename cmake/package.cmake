# The packages for Windows users (scripts/package.sh builds this target):
#   pokona-<version>-x64.msi  the installer (cmake/make_msi.cmake, wixl):
#                             pokona.scr, its icon and its custom actions
#   pokona-<version>-x64.zip  pokona.scr, the three wave files and a short
#                             README for installing by hand
# Their names follow the project version. pokona.scr and pokona_actions.dll
# go into both as the release's copies in build/win/release, signed there
# (cmake/sign.sh) before they are packaged, and the MSI is signed in turn,
# when POKONA_SIGNING_CERT names a certificate; without one the copies are
# the built files as they are.
set(POKONA_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where the packages are made")
set(POKONA_PACKAGE_BASE pokona-${PROJECT_VERSION}-x64)
set(POKONA_MSI ${POKONA_DIST_DIR}/${POKONA_PACKAGE_BASE}.msi)
set(POKONA_ZIP ${POKONA_DIST_DIR}/${POKONA_PACKAGE_BASE}.zip)
set(POKONA_WXS ${CMAKE_SOURCE_DIR}/installer/pokona.wxs)
set(POKONA_MAKE_MSI ${CMAKE_SOURCE_DIR}/cmake/make_msi.cmake)
set(POKONA_SIGN ${CMAKE_SOURCE_DIR}/cmake/sign.sh)

# Which certificate signs, checked on every build of the packages: the
# file changes (and the release's files are made again) only when that does.
set(POKONA_RELEASE_DIR ${CMAKE_BINARY_DIR}/release)
set(POKONA_SIGNING_IDENTITY ${POKONA_RELEASE_DIR}/signing-identity)
add_custom_target(pokona_signing_identity
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POKONA_RELEASE_DIR}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${POKONA_SIGNING_IDENTITY} -P ${CMAKE_SOURCE_DIR}/cmake/signing_identity.cmake
  BYPRODUCTS ${POKONA_SIGNING_IDENTITY}
  VERBATIM)
set(POKONA_RELEASE_SCR ${POKONA_RELEASE_DIR}/pokona.scr)
set(POKONA_RELEASE_ACTIONS ${POKONA_RELEASE_DIR}/pokona_actions.dll)
foreach(target pokona pokona_actions)
  if(target STREQUAL pokona)
    set(copy ${POKONA_RELEASE_SCR})
  else()
    set(copy ${POKONA_RELEASE_ACTIONS})
  endif()
  get_filename_component(name ${copy} NAME)
  add_custom_command(
    OUTPUT ${copy}
    COMMAND ${POKONA_SIGN} $<TARGET_FILE:${target}> ${copy}
    DEPENDS ${target} $<TARGET_FILE:${target}> ${POKONA_SIGNING_IDENTITY} ${POKONA_SIGN}
    COMMENT "Making the release's ${name}"
    VERBATIM)
endforeach()
add_custom_target(pokona_release_files DEPENDS ${POKONA_RELEASE_SCR} ${POKONA_RELEASE_ACTIONS})
add_dependencies(pokona_release_files pokona_signing_identity)

# What make_msi.cmake packages, and what a package depends on.
set(POKONA_MSI_FILES -DSAVER=${POKONA_RELEASE_SCR} -DACTIONS=${POKONA_RELEASE_ACTIONS} -DICON=${POKONA_ICON_FILE})
set(POKONA_MSI_DEPENDS pokona_release_files ${POKONA_RELEASE_SCR} ${POKONA_RELEASE_ACTIONS} pokona_art_files
    ${POKONA_ICON_FILE} ${POKONA_WXS} ${POKONA_MAKE_MSI})

# Made beside the release's files, then signed into the dist folder.
set(POKONA_UNSIGNED_MSI ${POKONA_RELEASE_DIR}/${POKONA_PACKAGE_BASE}.msi)
add_custom_command(
  OUTPUT ${POKONA_MSI}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POKONA_DIST_DIR}
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} ${POKONA_MSI_FILES} -DWXS=${POKONA_WXS}
          -DOUTPUT=${POKONA_UNSIGNED_MSI} -P ${POKONA_MAKE_MSI}
  COMMAND ${POKONA_SIGN} ${POKONA_UNSIGNED_MSI} ${POKONA_MSI}
  DEPENDS ${POKONA_MSI_DEPENDS} ${POKONA_SIGNING_IDENTITY} ${POKONA_SIGN}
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
  COMMAND ${CMAKE_COMMAND} -E copy ${POKONA_RELEASE_SCR} ${POKONA_SOUND_FILES} ${POKONA_ZIP_README}
          ${POKONA_ZIP_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${POKONA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${POKONA_ZIP_FOLDER}
          ${CMAKE_COMMAND} -E tar cf ${POKONA_ZIP} --format=zip ${POKONA_ZIP_ENTRIES}
  DEPENDS pokona_release_files ${POKONA_RELEASE_SCR} ${POKONA_SOUND_FILES} ${POKONA_ZIP_README}
  COMMENT "Making ${POKONA_PACKAGE_BASE}.zip"
  VERBATIM)

add_custom_target(pokona_package DEPENDS ${POKONA_MSI} ${POKONA_ZIP})
