# The browser build's program: kestufight.html, .js, .wasm and .data (the
# resource archive and the fonts the system-font labels read, cut down to
# the characters of the game's texts), with the page's icons, title pictures,
# web app manifest and offline worker (src/app/web/offline.py): one folder
# to serve as it is. The archive, icons and pictures come from a native build.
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
set(KESTU_WEB_ASSETGEN "" CACHE FILEPATH "A native build's kestu_assetgen: makes the page's icons")
set(KESTU_WEB_LOOSE_ASSETS "" CACHE PATH "A native build's generated-assets folder: the title pictures")
foreach(_title Title_EN Title_CN)
  if(NOT EXISTS "${KESTU_WEB_LOOSE_ASSETS}/${_title}.png")
    message(FATAL_ERROR "KESTU_WEB_LOOSE_ASSETS must name a native build's generated-assets folder; scripts/web.sh builds one")
  endif()
endforeach()
if(NOT EXISTS "${KESTU_WEB_ASSETGEN}")
  message(FATAL_ERROR "KESTU_WEB_ASSETGEN must name a native build's kestu_assetgen; scripts/web.sh builds one")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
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
# The page's scripts, in order: its texts, its screens, the save folder and
# the tabs, then the rest (pre.js).
set(_page_js ${_web}/texts.js ${_web}/screens.js ${_web}/saves.js ${_web}/pre.js)
set(_pre_js)
foreach(js ${_page_js})
  list(APPEND _pre_js "SHELL:--pre-js ${js}")
endforeach()
set_target_properties(kestufight PROPERTIES SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${KESTU_WEB_OUTPUT_DIR}
  LINK_DEPENDS "${_web}/shell.html;${_page_js};${_web}/pixelratio.js;${_archive};${_subsets}")
target_link_options(kestufight PRIVATE
  # FULL_ES2: the engine draws from client-side arrays, which WebGL lacks;
  # emscripten streams them through buffers of its own.
  -fexceptions -sFULL_ES2=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  # What SDL's Emscripten audio calls from the page (the SDL port would add
  # these); a file, since the names' $ does not survive the build's shells.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_sdl_js}
  "SHELL:--shell-file ${_web}/shell.html" ${_pre_js} "SHELL:--js-library ${_web}/pixelratio.js" ${_preload})
# Beside the program: the icons and title pictures the page shows before the
# game runs, then the manifest and the offline worker over all of them.
set(_out ${KESTU_WEB_OUTPUT_DIR})
set(_page_files kestufight.html kestufight.js kestufight.wasm kestufight.data kestufight-icon-192.png
  kestufight-icon-512.png kestufight-title-en.png kestufight-title-zh.png)
add_custom_command(OUTPUT ${_out}/kestufight-sw.js ${_out}/kestufight.webmanifest
  COMMAND ${KESTU_WEB_ASSETGEN} --web-icons ${_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${KESTU_WEB_LOOSE_ASSETS}/Title_EN.png ${_out}/kestufight-title-en.png
  COMMAND ${CMAKE_COMMAND} -E copy ${KESTU_WEB_LOOSE_ASSETS}/Title_CN.png ${_out}/kestufight-title-zh.png
  COMMAND ${Python3_EXECUTABLE} ${_web}/offline.py stamp ${_out} ${_page_files}
  DEPENDS kestufight ${KESTU_WEB_ASSETGEN} ${KESTU_WEB_LOOSE_ASSETS}/Title_EN.png ${KESTU_WEB_LOOSE_ASSETS}/Title_CN.png
          ${_web}/sw.js ${_web}/offline.py
  COMMENT "The page's icons, manifest and offline worker"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${_out}/kestufight-sw.js)
