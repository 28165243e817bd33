# Standard output carries what the command line asked for and nothing else:
# a fight's end line and the screenshot written. The developers' lines (the
# stand-ins for ads and the game service, the loader's review of what is
# still held after a fight) come only with --verbose, on standard error, one
# whole line each.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
foreach(verbose "" "--verbose")
  execute_process(COMMAND "${EXE}" --headless --window ${E2E_SMALL_WINDOW} --fight 0 --enemies 1 --autoplay
                          ${verbose} --screenshot "${DIR}/end.png" --save-dir "${DIR}/save${verbose}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run ${verbose} failed (${rc}): ${out}${err}")
  endif()
  if(NOT out MATCHES "^level 1: won in [0-9:.]+, KO 1/1\nkestufight: wrote [^\n]*end.png [^\n]*\n$")
    message(FATAL_ERROR "standard output holds more than the end line and the screenshot (${verbose}):\n${out}")
  endif()
  if(verbose STREQUAL "")
    if(NOT err STREQUAL "")
      message(FATAL_ERROR "a plain run wrote to standard error:\n${err}")
    endif()
  else()
    foreach(line "banner ad shown" "signed in to the local game service" "still held \\[ *[0-9]+\\] \\( *[0-9]+\\) - [^ \n]+\n")
      if(NOT err MATCHES "kestufight: ${line}")
        message(FATAL_ERROR "--verbose did not log '${line}' on a line of its own:\n${err}")
      endif()
    endforeach()
  endif()
endforeach()
