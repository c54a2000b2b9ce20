# Makes the Windows Installer package of pokona.scr with wixl, from
# installer/pokona.wxs. Run as a script:
#   cmake -DVERSION=<x.y> -DSAVER=<path of pokona.scr> -DWXS=<pokona.wxs>
#         -DOUTPUT=<package.msi> -P make_msi.cmake
#
# wixl 0.101 leaves the database's code page unset, so every text outside
# ASCII comes out empty in the package's tables (the product name among
# them). The package is therefore given code page 932 afterwards with
# msibuild, and those texts are written again as the WiX source states them;
# the summary information keeps wixl's own, which is right. wixl 0.101 also
# drops IncludeMaximum from UpgradeVersion: the row that finds another build
# of the same version is given its inclusive maximum here.
cmake_minimum_required(VERSION 3.25)
foreach(var VERSION SAVER WXS OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "make_msi.cmake needs -D${var}=...")
  endif()
endforeach()

# The texts that wixl loses, and the upgrade code, from the WiX source's
# definitions.
file(READ "${WXS}" source)
function(definition out name)
  if(NOT source MATCHES "<\\?define[ \t]+${name}[ \t]*=[ \t]*\"([^\"]*)\"[ \t]*\\?>")
    message(FATAL_ERROR "${WXS} defines no ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
definition(PRODUCT_NAME ProductName)
definition(PUBLISHER Publisher)
definition(DOWNGRADE_MESSAGE DowngradeMessage)
definition(UPGRADE_CODE UpgradeCode)

find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)

get_filename_component(saver_folder "${SAVER}" DIRECTORY)
get_filename_component(saver_name "${SAVER}" NAME)
if(NOT saver_name STREQUAL "pokona.scr")
  message(FATAL_ERROR "the saver must be a file named pokona.scr: ${SAVER}")
endif()
set(work "${OUTPUT}.work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
set(package "${work}/package.msi")

# Both tools read their arguments in the locale's encoding; ours are UTF-8.
set(utf8 "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8)

function(run)
  execute_process(COMMAND ${utf8} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGV0} failed (${rc}):\n${out}")
  endif()
endfunction()

# wixl takes the file's source relative to the current folder.
execute_process(
  COMMAND ${utf8} "${WIXL}" -a x64 -D "Version=${VERSION}" -o "${package}" "${WXS}"
  WORKING_DIRECTORY "${saver_folder}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS "${package}")
  message(FATAL_ERROR "wixl failed (${rc}):\n${out}")
endif()

file(WRITE "${work}/_ForceCodepage.idt" "\n\n932\t_ForceCodepage\n")
run("${MSIBUILD}" "${package}" -i "${work}/_ForceCodepage.idt")
run("${MSIBUILD}" "${package}" -q "UPDATE `Property` SET `Value` = '${PRODUCT_NAME}' WHERE `Property` = 'ProductName'")
run("${MSIBUILD}" "${package}" -q "UPDATE `Property` SET `Value` = '${PUBLISHER}' WHERE `Property` = 'Manufacturer'")
run("${MSIBUILD}" "${package}"
    -q "UPDATE `LaunchCondition` SET `Description` = '${DOWNGRADE_MESSAGE}' WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'")

# The attributes are part of the row's key, so the row is made anew:
# 769 = migrate features (1), minimum (256) and maximum (512) inclusive.
string(TOUPPER "{${UPGRADE_CODE}}" upgrade_code)
run("${MSIBUILD}" "${package}" -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'POKONA_SAME_VERSION_FOUND'")
run("${MSIBUILD}" "${package}"
    -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('${upgrade_code}', '${VERSION}', '${VERSION}', 769, 'POKONA_SAME_VERSION_FOUND')")

file(RENAME "${package}" "${OUTPUT}")
file(REMOVE_RECURSE "${work}")
