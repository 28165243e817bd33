# The browser build's program: kestufight.html, .js, .wasm and .data (the
# resource archive and the fonts the system-font labels read), one folder
# to serve as it is. The archive comes from a native build's assets.
set(KESTU_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR}/web CACHE PATH "Folder the page and its files are written to")
set(KESTU_WEB_DATA_DIR "" CACHE PATH "A native build's Data folder holding Resources.zip")
set(_archive ${KESTU_WEB_DATA_DIR}/Resources.zip)
if(NOT EXISTS ${_archive})
  message(FATAL_ERROR "KESTU_WEB_DATA_DIR must name a native build's Data folder (no ${_archive}); scripts/web.sh builds one")
endif()
# The faces the system-font labels open by their Debian paths.
set(KESTU_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)

set(_sdl_js ${CMAKE_BINARY_DIR}/sdl-page-functions.json)
file(WRITE ${_sdl_js} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_custom_target(assets)  # nothing to make: the native build made the archive
set(_web ${CMAKE_SOURCE_DIR}/src/app/web)
# SHELL: keeps each flag with its file (CMake folds repeated options).
set(_preload "SHELL:--preload-file ${_archive}@/Data/Resources.zip")
foreach(font ${KESTU_WEB_FONTS})
  list(APPEND _preload "SHELL:--preload-file ${font}@${font}")
endforeach()
set_target_properties(kestufight PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${KESTU_WEB_OUTPUT_DIR}
  LINK_DEPENDS "${_web}/shell.html;${_web}/pre.js;${_archive}")
target_link_options(kestufight PRIVATE
  # FULL_ES2: the engine draws from client-side arrays, which WebGL lacks;
  # emscripten streams them through buffers of its own.
  -fexceptions -sFULL_ES2=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  # What SDL's Emscripten audio calls from the page (the SDL port would add
  # these); a file, since the names' $ does not survive the build's shells.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_sdl_js}
  "SHELL:--shell-file ${_web}/shell.html" "SHELL:--pre-js ${_web}/pre.js" ${_preload})
