# Makes the Windows Installer package of pokona.scr with wixl, from
# installer/pokona.wxs. Run as a script:
#   cmake -DVERSION=<x.y> -DSAVER=<path of pokona.scr>
#         -DACTIONS=<path of pokona_actions.dll> -DICON=<path of pokona.ico>
#         -DWXS=<pokona.wxs> -DOUTPUT=<package.msi>
#         [-DFAIL_AFTER=<action>] -P make_msi.cmake
#
# FAIL_AFTER makes a package for the installer's test only, never one to
# ship: a deferred action that fails (cmd.exe /c exit 1) runs right after
# the named action of the execute sequence, on its condition, so that
# Windows Installer rolls back what was done up to there.
#
# wixl 0.101 leaves the database's code page unset, so every text outside
# ASCII comes out empty in the package's tables (the product name among
# them). The package is therefore given code page 932 afterwards with
# msibuild, and those texts are written again as the WiX source states them.
# What else wixl 0.101 leaves out is completed here too:
# - it drops IncludeMaximum from UpgradeVersion: the row that finds another
#   build of the same version is given its inclusive maximum;
# - it knows no secure properties of the source's own: those the source
#   names (SecureProperties) join SecureCustomProperties;
# - it gives the File table no version, which makes pokona.scr an unversioned
#   file to Windows Installer: the row gets the version that the file's own
#   version resource holds, and the product's language, and loses the hash
#   that only unversioned files carry;
# - it ignores Execute="rollback" and makes such an action an immediate one:
#   the actions the source declares so get their rollback bits
#   (msidbCustomActionTypeInScript + msidbCustomActionTypeRollback);
# - it writes the summary information's texts as UTF-8 bytes under code
#   page 932: they are written again in code page 932, and its template
#   gets the product's language.
cmake_minimum_required(VERSION 3.25)
foreach(var VERSION SAVER ACTIONS ICON WXS OUTPUT)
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
definition(SAVER_FILE SaverFile)
definition(SECURE_PROPERTIES SecureProperties)

find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(MSIINFO msiinfo REQUIRED)
find_program(ICONV iconv REQUIRED)

# The version in the saver's version resource (VS_FIXEDFILEINFO: its
# signature, then the structure's version, then the file version as two
# 32-bit numbers, major and minor in the first, each little-endian).
function(file_version out path)
  file(READ "${path}" hex HEX)
  set(from 0)
  while(TRUE)
    string(SUBSTRING "${hex}" ${from} -1 rest)
    string(FIND "${rest}" "bd04effe" at)
    if(at LESS 0)
      message(FATAL_ERROR "${path} has no version resource")
    endif()
    math(EXPR at "${from} + ${at}")
    math(EXPR even "${at} % 2")
    if(even EQUAL 0)
      break()
    endif()
    math(EXPR from "${at} + 1")
  endwhile()
  set(parts)
  foreach(offset 16 24)
    math(EXPR start "${at} + ${offset}")
    string(SUBSTRING "${hex}" ${start} 8 word)
    string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" word "${word}")
    string(SUBSTRING "${word}" 0 4 high)
    string(SUBSTRING "${word}" 4 4 low)
    math(EXPR high "0x${high}")
    math(EXPR low "0x${low}")
    list(APPEND parts ${high} ${low})
  endforeach()
  list(JOIN parts "." version)
  set(${out} "${version}" PARENT_SCOPE)
endfunction()
file_version(FILE_VERSION "${SAVER}")

set(work "${OUTPUT}.work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/files")
set(package "${work}/package.msi")
# The files under the names the source gives them, beside each other.
file(COPY_FILE "${SAVER}" "${work}/files/${SAVER_FILE}")
file(COPY_FILE "${ACTIONS}" "${work}/files/pokona_actions.dll")
file(COPY_FILE "${ICON}" "${work}/files/pokona.ico")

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
  WORKING_DIRECTORY "${work}/files" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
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

# A property's value as wixl wrote it.
execute_process(COMMAND ${utf8} "${MSIINFO}" export "${package}" Property
                RESULT_VARIABLE rc OUTPUT_VARIABLE properties ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msiinfo failed (${rc}):\n${out}")
endif()
function(property out name)
  if(NOT properties MATCHES "(^|\n)${name}\t([^\r\n]*)")
    message(FATAL_ERROR "the package has no property ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# The value holds semicolons, so the query is passed as it is, not through
# run()'s argument list.
property(secure SecureCustomProperties)
execute_process(
  COMMAND ${utf8} "${MSIBUILD}" "${package}"
          -q "UPDATE `Property` SET `Value` = '${secure};${SECURE_PROPERTIES}' WHERE `Property` = 'SecureCustomProperties'"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msibuild failed (${rc}):\n${out}")
endif()

# The rollback actions, by their declarations in the source.
execute_process(COMMAND ${utf8} "${MSIINFO}" export "${package}" CustomAction
                RESULT_VARIABLE rc OUTPUT_VARIABLE custom_actions ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msiinfo failed (${rc}):\n${out}")
endif()
string(REGEX MATCHALL "<CustomAction[^>]*>" declarations "${source}")
foreach(declaration IN LISTS declarations)
  if(NOT declaration MATCHES "Execute=\"rollback\"")
    continue()
  endif()
  if(NOT declaration MATCHES "Id=\"([^\"]+)\"")
    message(FATAL_ERROR "a rollback action without an Id: ${declaration}")
  endif()
  set(action "${CMAKE_MATCH_1}")
  if(NOT custom_actions MATCHES "\n${action}\t([0-9]+)\t")
    message(FATAL_ERROR "the package has no custom action ${action}")
  endif()
  math(EXPR type "${CMAKE_MATCH_1} | 0x500")
  run("${MSIBUILD}" "${package}" -q "UPDATE `CustomAction` SET `Type` = ${type} WHERE `Action` = '${action}'")
endforeach()

if(FAIL_AFTER)
  execute_process(COMMAND ${utf8} "${MSIINFO}" export "${package}" InstallExecuteSequence
                  RESULT_VARIABLE rc OUTPUT_VARIABLE sequence ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT sequence MATCHES "\n${FAIL_AFTER}\t([^\t\r\n]*)\t([0-9]+)")
    message(FATAL_ERROR "the execute sequence has no ${FAIL_AFTER}:\n${sequence}${out}")
  endif()
  set(condition "${CMAKE_MATCH_1}")
  math(EXPR after "${CMAKE_MATCH_2} + 1")
  # 34 (a program in a folder) + 0x400 (deferred), impersonated, its exit
  # code checked.
  run("${MSIBUILD}" "${package}"
      -q "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) VALUES ('FailForTest', 1058, 'System64Folder', 'cmd.exe /c exit 1')")
  run("${MSIBUILD}" "${package}"
      -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) VALUES ('FailForTest', '${condition}', ${after})")
endif()

property(language ProductLanguage)
run("${MSIBUILD}" "${package}"
    -q "UPDATE `File` SET `Version` = '${FILE_VERSION}', `Language` = '${language}' WHERE `FileName` = '${SAVER_FILE}'")
execute_process(COMMAND ${utf8} "${MSIINFO}" export "${package}" File
                RESULT_VARIABLE rc OUTPUT_VARIABLE files ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT files MATCHES "\n([^\t\r\n]+)\t[^\t]*\t${SAVER_FILE}\t")
  message(FATAL_ERROR "the package's File table has no ${SAVER_FILE}:\n${files}${out}")
endif()
run("${MSIBUILD}" "${package}" -q "DELETE FROM `MsiFileHash` WHERE `File_` = '${CMAKE_MATCH_1}'")

# The summary information as wixl wrote it, its texts turned from UTF-8 into
# code page 932 (the code page it declares) and imported again.
execute_process(COMMAND ${utf8} "${MSIINFO}" export "${package}" _SummaryInformation
                OUTPUT_FILE "${work}/summary-utf8.idt" RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msiinfo failed (${rc}):\n${out}")
endif()
# Its template names the product's language (wixl writes 1033 whatever the
# source says).
file(READ "${work}/summary-utf8.idt" summary)
string(REGEX REPLACE "\n7\t([^;\r\n]*);[^\r\n]*" "\n7\t\\1;${language}" summary "${summary}")
file(WRITE "${work}/summary-utf8.idt" "${summary}")
execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${work}/summary-utf8.idt"
                OUTPUT_FILE "${work}/_SummaryInformation.idt" RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the summary information does not fit code page 932 (${rc}):\n${out}")
endif()
run("${MSIBUILD}" "${package}" -i "${work}/_SummaryInformation.idt")

file(RENAME "${package}" "${OUTPUT}")
file(REMOVE_RECURSE "${work}")
