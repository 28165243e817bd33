# The built-in player through the real menus: from launch it taps start, level
# 1, a costume and play, wins the fight, and chooses the next level on the win
# screen, whose costume menu leads to the next fight. The save then holds
# level 1's record (the winning time) and the bonus coins. The run's --record
# log replays to the same fights, the same last frame and the same save.
# Needs EXE, SAVEDUMP (the save reader) and DIR.
include(${CMAKE_CURRENT_LIST_DIR}/pngsize.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

execute_process(COMMAND "${EXE}" --headless --autoplay --seed 1 --frames 12000 --screenshot "${DIR}/end.png"
                        --save-dir "${DIR}/save" --record "${DIR}/menus.log"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited ${rc}:\n${out}${err}")
endif()
string(REGEX MATCHALL "(level [0-9]+|street): (won|lost) in [0-9:.]+, KO [0-9/]+\n" fights "${out}")
if(NOT out MATCHES "(^|\n)level 1: won in ([0-9]+):([0-9][0-9])\\.([0-9][0-9]), KO ([0-9]+)/([0-9]+)\n")
  message(FATAL_ERROR "no win of level 1 in:\n${out}")
endif()
math(EXPR ticks "(${CMAKE_MATCH_2} * 60 + ${CMAKE_MATCH_3}) * 40 + (${CMAKE_MATCH_4} * 40 + 99) / 100")
set(ko ${CMAKE_MATCH_5})
if(NOT ko EQUAL CMAKE_MATCH_6 OR ko LESS 1)
  message(FATAL_ERROR "level 1 won with KO ${ko}/${CMAKE_MATCH_6}")
endif()
# The win screen's "next" led to level 2's costume menu and its fight.
if(NOT out MATCHES "(^|\n)level 2: (won|lost|fighting)")
  message(FATAL_ERROR "the player did not go on to level 2:\n${out}")
endif()
png_size("${DIR}/end.png" w h)
if(NOT w EQUAL 1136 OR NOT h EQUAL 640)
  message(FATAL_ERROR "end.png is ${w} x ${h}")
endif()

function(readsave file prefix)
  execute_process(COMMAND "${SAVEDUMP}" "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read ${file}: ${err}")
  endif()
  string(REGEX MATCH "money (-?[0-9]+)" _ "${dump}")
  set(${prefix}_money ${CMAKE_MATCH_1} PARENT_SCOPE)
  string(REGEX MATCH "level 0 ([0-9]+)" _ "${dump}")
  set(${prefix}_level0 ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${prefix}_dump "${dump}" PARENT_SCOPE)
endfunction()

readsave("${DIR}/save/KestuData.dat" run)
if(NOT run_level0 EQUAL ticks)
  message(FATAL_ERROR "level 1's record is ${run_level0} ticks, the win took ${ticks}:\n${run_dump}")
endif()
# 100 to start with, the free costume, and the clear's bonus of KO x 10 (plus
# whatever the fights picked up and paid since).
math(EXPR least "100 + ${ko} * 10")
if(run_money LESS least)
  message(FATAL_ERROR "the save holds ${run_money} coins, fewer than ${least}:\n${run_dump}")
endif()

execute_process(COMMAND "${EXE}" --replay "${DIR}/menus.log" --screenshot "${DIR}/replayed.png"
                        --save-dir "${DIR}/save-replay"
  RESULT_VARIABLE rc OUTPUT_VARIABLE rout ERROR_VARIABLE err)
string(REGEX MATCHALL "(level [0-9]+|street): (won|lost) in [0-9:.]+, KO [0-9/]+\n" replayed "${rout}")
if(NOT rc EQUAL 0 OR NOT replayed STREQUAL fights)
  message(FATAL_ERROR "the replay (exit ${rc}) fought otherwise:\n${rout}${err}\nrecorded:\n${fights}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/end.png" "${DIR}/replayed.png" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the replay's last frame differs from the recorded one")
endif()
readsave("${DIR}/save-replay/KestuData.dat" replay)
if(NOT replay_dump STREQUAL run_dump)
  message(FATAL_ERROR "the replay saved otherwise:\n${replay_dump}\nrecorded:\n${run_dump}")
endif()
