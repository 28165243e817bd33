# The browser build's program: kestufight.html, .js, .wasm and .data (the
# resource archive and the fonts the system-font labels read, cut down to
# the characters of the game's texts), one folder
# to serve as it is. The archive comes from a native build's assets.
set(KESTU_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR}/web CACHE PATH "Folder the page and its files are written to")
set(KESTU_WEB_DATA_DIR "" CACHE PATH "A native build's Data folder holding Resources.zip")
set(_archive ${KESTU_WEB_DATA_DIR}/Resources.zip)
if(NOT EXISTS ${_archive})
  message(FATAL_ERROR "KESTU_WEB_DATA_DIR must name a native build's Data folder (no ${_archive}); scripts/web.sh builds one")
endif()
# The faces the system-font labels open by their Debian paths.
set(KESTU_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(KESTU_WEB_TEXT_CHARS "" CACHE FILEPATH "A native build's game-text-chars.txt: the characters the fonts are cut down to")
if(NOT EXISTS "${KESTU_WEB_TEXT_CHARS}")
  message(FATAL_ERROR "KESTU_WEB_TEXT_CHARS must name a native build's game-text-chars.txt; scripts/web.sh builds one")
endif()
find_program(KESTU_PYFTSUBSET pyftsubset)
if(NOT KESTU_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install Debian's fonttools (scripts/web.sh does)")
endif()

set(_sdl_js ${CMAKE_BINARY_DIR}/sdl-page-functions.json)
file(WRITE ${_sdl_js} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_custom_target(assets)  # nothing to make: the native build made the archive
set(_web ${CMAKE_SOURCE_DIR}/src/app/web)
# SHELL: keeps each flag with its file (CMake folds repeated options).
set(_preload "SHELL:--preload-file ${_archive}@/Data/Resources.zip")
# Each face cut down to the game's texts and the rest of Latin-1 (a margin
# for a text outside the tables), kept at its Debian path so the label code is the
# desktop's. Hinting stays, and the old 'kern' table FreeType reads, so a
# glyph is drawn as on the desktop. Face 0 of a collection, as FreeType opens.
set(_fonts ${CMAKE_BINARY_DIR}/fonts)
set(_subsets)
foreach(font ${KESTU_WEB_FONTS})
  get_filename_component(_name ${font} NAME)
  add_custom_command(OUTPUT ${_fonts}/${_name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_fonts}
    COMMAND ${KESTU_PYFTSUBSET} ${font} --font-number=0 --text-file=${KESTU_WEB_TEXT_CHARS} --unicodes=U+A0-FF
            --legacy-kern --output-file=${_fonts}/${_name}
    DEPENDS ${font} ${KESTU_WEB_TEXT_CHARS}
    COMMENT "Cutting ${_name} down to the game's characters"
    VERBATIM)
  list(APPEND _subsets ${_fonts}/${_name})
  list(APPEND _preload "SHELL:--preload-file ${_fonts}/${_name}@${font}")
endforeach()
add_custom_target(web_fonts DEPENDS ${_subsets})
add_dependencies(kestufight web_fonts)
set_target_properties(kestufight PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${KESTU_WEB_OUTPUT_DIR}
  LINK_DEPENDS "${_web}/shell.html;${_web}/pre.js;${_archive};${_subsets}")
target_link_options(kestufight PRIVATE
  # FULL_ES2: the engine draws from client-side arrays, which WebGL lacks;
  # emscripten streams them through buffers of its own.
  -fexceptions -sFULL_ES2=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  # What SDL's Emscripten audio calls from the page (the SDL port would add
  # these); a file, since the names' $ does not survive the build's shells.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_sdl_js}
  "SHELL:--shell-file ${_web}/shell.html" "SHELL:--pre-js ${_web}/pre.js" ${_preload})
