# The log autoplay_fight.cmake recorded, replayed without --autoplay (the
# player's fingers are in the log), ends with the very same line and frame.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(READ "${DIR}/won.txt" won)
file(REMOVE_RECURSE "${DIR}/save-replay")
execute_process(COMMAND "${EXE}" --headless --replay "${DIR}/auto.log" --screenshot "${DIR}/replayed.png"
                        --save-dir "${DIR}/save-replay"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "level 1: won in [0-9]+:[0-9][0-9]\\.[0-9][0-9], KO [0-9]+/[0-9]+\n" replayed "${out}")
if(NOT rc EQUAL 0 OR NOT replayed STREQUAL "${won}")
  message(FATAL_ERROR "the replay ended otherwise (exit ${rc}):\n${out}${err}\nrecorded: ${won}")
endif()
samefile("${DIR}/recorded.png" "${DIR}/replayed.png" "the replay's last frame differs from the recorded one")
