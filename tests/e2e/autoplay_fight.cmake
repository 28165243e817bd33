# --fight 0 --autoplay wins level 1 (number 0) headless with every enemy
# knocked out, its fingers in the --record log, and the same seed plays the
# same fight again. The log and the end frame are what autoplay_replay.cmake
# replays. (--autoplay without a fight plays through the menus: menus_win.)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
function(run tag)
  execute_process(COMMAND "${EXE}" --headless --window ${E2E_SMALL_WINDOW} ${ARGN} --save-dir "${DIR}/save-${tag}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(msg "${out}${err}" PARENT_SCOPE)
endfunction()

set(line_re "level 1: won in [0-9]+:[0-9][0-9]\\.[0-9][0-9], KO ([0-9]+)/([0-9]+)\n")

run(rec --fight 0 --autoplay --seed 1 --record "${DIR}/auto.log" --screenshot "${DIR}/recorded.png")
if(NOT rc EQUAL 0 OR NOT out MATCHES "${line_re}")
  message(FATAL_ERROR "autoplay did not win level 1 (exit ${rc}):\n${msg}")
endif()
set(won "${CMAKE_MATCH_0}")
file(WRITE "${DIR}/won.txt" "${won}")
if(NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR CMAKE_MATCH_2 LESS 1)
  message(FATAL_ERROR "a win with KO ${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
endif()
file(STRINGS "${DIR}/auto.log" downs REGEX "^event down ")
list(LENGTH downs presses)
if(presses LESS 10)
  message(FATAL_ERROR "the log holds only ${presses} finger presses of the player")
endif()

run(again --fight 0 --autoplay --seed 1)
string(REGEX MATCH "${line_re}" again "${out}")
if(NOT again STREQUAL "${won}")
  message(FATAL_ERROR "the same seed played otherwise:\n${out}\nfirst: ${won}")
endif()
