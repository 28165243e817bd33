# STEP=version: `kestufight --version` prints the project's version and exits
# 0, and --help lists it.
# STEP=tree: `cmake --install BUILD` into DIR (as DESTDIR, prefix /usr) lays
# out the program, its data, the desktop entry, the metainfo, every icon at
# its size, the screenshots at the sizes the metainfo states, the manual page
# and the package documents; the installed program runs from there.
# STEP=validate: the installed desktop entry and metainfo pass
# desktop-file-validate and `appstreamcli validate --no-net` (skipped, saying
# so, when a validator is not installed).
include(${CMAKE_CURRENT_LIST_DIR}/pngsize.cmake)
set(root "${DIR}/usr")
set(desktop "${root}/share/applications/${APP_ID}.desktop")
set(metainfo "${root}/share/metainfo/${APP_ID}.metainfo.xml")

function(run_ok what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} exited ${rc}\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "version")
  run_ok("--version" "${EXE}" --version)
  if(NOT out STREQUAL "kestufight ${VERSION}\n")
    message(FATAL_ERROR "--version printed '${out}', expected 'kestufight ${VERSION}'")
  endif()
  run_ok("--help" "${EXE}" --help)
  if(NOT out MATCHES "\n  --version ")
    message(FATAL_ERROR "--help does not list --version:\n${out}")
  endif()

elseif(STEP STREQUAL "tree")
  file(REMOVE_RECURSE "${DIR}")
  run_ok("cmake --install" ${CMAKE_COMMAND} -E env "DESTDIR=${DIR}" ${CMAKE_COMMAND} --install "${BUILD}" --prefix /usr)
  foreach(f bin/kestufight share/kestufight/Data/Resources.zip share/man/man6/kestufight.6.gz
            share/doc/kestufight/copyright share/doc/kestufight/changelog.gz
            share/icons/hicolor/scalable/apps/${APP_ID}.svg)
    if(NOT EXISTS "${root}/${f}")
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
  foreach(size 16 32 48 64 128 256)
    png_size("${root}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png" w h)
    if(NOT w EQUAL size OR NOT h EQUAL size)
      message(FATAL_ERROR "the ${size}x${size} icon is ${w} x ${h}")
    endif()
  endforeach()
  file(READ "${root}/share/icons/hicolor/scalable/apps/${APP_ID}.svg" svg)
  if(NOT svg MATCHES "<svg [^>]*viewBox=" OR NOT svg MATCHES "</svg>\n$")
    message(FATAL_ERROR "the scalable icon is no whole SVG document")
  endif()
  # The desktop entry starts the installed program with the installed icon.
  file(READ "${desktop}" entry)
  if(NOT entry MATCHES "\nExec=kestufight\n" OR NOT entry MATCHES "\nIcon=${APP_ID}\n")
    message(FATAL_ERROR "the desktop entry names another program or icon:\n${entry}")
  endif()
  # Every screenshot the metainfo links is installed, at the size it states.
  file(READ "${metainfo}" meta)
  string(REGEX MATCHALL "<image [^>]*>[^<]*</image>" images "${meta}")
  if(NOT images)
    message(FATAL_ERROR "the metainfo has no screenshot")
  endif()
  foreach(img ${images})
    string(REGEX MATCH "width=\"([0-9]+)\" height=\"([0-9]+)\">https://[^<]*/([^/<]+)<" _ "${img}")
    set(mw ${CMAKE_MATCH_1})
    set(mh ${CMAKE_MATCH_2})
    set(shot "${root}/share/kestufight/screenshots/${CMAKE_MATCH_3}")
    png_size("${shot}" w h)
    if(NOT mw OR NOT w EQUAL mw OR NOT h EQUAL mh)
      message(FATAL_ERROR "${img}: the installed ${shot} is ${w} x ${h}")
    endif()
  endforeach()
  # The installed program finds its installed data and runs.
  run_ok("the installed program" ${EMULATOR} "${root}/bin/kestufight" --headless --frames 10 --save-dir "${DIR}/save")

elseif(STEP STREQUAL "validate")
  foreach(tool desktop-file-validate appstreamcli)
    find_program(found_${tool} ${tool})
  endforeach()
  if(found_desktop-file-validate)
    run_ok("desktop-file-validate" "${found_desktop-file-validate}" "${desktop}")
    if(out MATCHES "(error|warning):")
      message(FATAL_ERROR "desktop-file-validate:\n${out}")
    endif()
  endif()
  if(found_appstreamcli)
    run_ok("appstreamcli validate" "${found_appstreamcli}" validate --no-net "${metainfo}")
  endif()
  # Said only once every validator present has passed: the test then counts
  # as skipped, which must not hide a failure.
  foreach(tool desktop-file-validate appstreamcli)
    if(NOT found_${tool})
      message(STATUS "${tool}: validator not installed, its check is skipped")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "STEP must be version, tree or validate")
endif()
