# The log recorded by menus_win.cmake, replayed without the built-in player,
# fights the same fights to the same last frame and writes the same save.
# Needs EXE, SAVEDUMP and DIR (menus_win's folder).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(READ "${DIR}/fights.txt" fights)
file(REMOVE_RECURSE "${DIR}/save-replay")
execute_process(COMMAND "${EXE}" --headless --replay "${DIR}/menus.log" --screenshot "${DIR}/replayed.png"
                        --save-dir "${DIR}/save-replay"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
fightlines("${out}" replayed)
if(NOT rc EQUAL 0 OR NOT replayed STREQUAL fights)
  message(FATAL_ERROR "the replay (exit ${rc}) fought otherwise:\n${out}${err}\nrecorded:\n${fights}")
endif()
samefile("${DIR}/end.png" "${DIR}/replayed.png" "the replay's last frame differs from the recorded one")
readsave("${DIR}/save/KestuData.dat" run)
readsave("${DIR}/save-replay/KestuData.dat" replay)
if(NOT replay_dump STREQUAL run_dump)
  message(FATAL_ERROR "the replay saved otherwise:\n${replay_dump}\nrecorded:\n${run_dump}")
endif()
