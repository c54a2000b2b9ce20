# Writes the page's folder (cmake -P, from web/CMakeLists.txt): the two
# modules for a web server as they are, and the page twice from the template
# web/page.html:
#   pokona.html  one file with everything inline: both modules' scripts, and
#                their WebAssembly in base64, handed to the module so that it
#                fetches nothing (a page opened from disk may not fetch);
#   index.html   the page that loads pokona.js or pokona-plain.js beside it.
# The page's own scripts go inline into both: EXTRA_SCRIPTS ("|" between
# them; the settings panel's), then PAGE_SCRIPT, which starts the page.
file(MAKE_DIRECTORY ${OUT_DIR})
foreach(module pokona pokona-plain)
  file(COPY ${MODULE_DIR}/${module}.js ${MODULE_DIR}/${module}.wasm DESTINATION ${OUT_DIR})
endforeach()

# A script's text inline; a text that would end the script element early
# cannot be.
function(inline_script file out)
  file(READ ${file} text)
  string(FIND "${text}" "</script" early)
  if(NOT early EQUAL -1)
    message(FATAL_ERROR "${file} holds \"</script\" and cannot be inline")
  endif()
  set(${out} "<script>\n${text}\n</script>" PARENT_SCOPE)
endfunction()

set(scripts "")
string(REPLACE "|" ";" extra "${EXTRA_SCRIPTS}")
foreach(script ${extra} ${PAGE_SCRIPT})
  inline_script(${script} inline)
  string(APPEND scripts "${inline}\n")
endforeach()

file(READ ${TEMPLATE} template)
string(REPLACE "@POKONA_VERSION@" "${VERSION}" template "${template}")
string(REPLACE "@POKONA_SCRIPTS@" "${scripts}" template "${template}")

# The page for a web server: the module's script is loaded by name.
set(modules "<script>\nwindow.pokonaModules = {\n  simd: {factory: 'PokonaSimdModule', script: 'pokona.js'},\n  plain: {factory: 'PokonaPlainModule', script: 'pokona-plain.js'}\n};\n</script>")
string(REPLACE "@POKONA_MODULES@" "${modules}" page "${template}")
file(WRITE ${OUT_DIR}/index.html "${page}")

# The page in one file.
set(modules "")
foreach(kind simd plain)
  if(kind STREQUAL "simd")
    set(module pokona)
    set(factory PokonaSimdModule)
  else()
    set(module pokona-plain)
    set(factory PokonaPlainModule)
  endif()
  execute_process(COMMAND base64 -w0 ${MODULE_DIR}/${module}.wasm OUTPUT_VARIABLE wasm RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 could not read ${MODULE_DIR}/${module}.wasm")
  endif()
  inline_script(${MODULE_DIR}/${module}.js inline)
  string(APPEND modules "${inline}\n<script>\n(window.pokonaModules = window.pokonaModules || {}).${kind} = {factory: '${factory}', wasm: '${wasm}'};\n</script>\n")
endforeach()
string(REPLACE "@POKONA_MODULES@" "${modules}" page "${template}")
file(WRITE ${OUT_DIR}/pokona.html "${page}")
