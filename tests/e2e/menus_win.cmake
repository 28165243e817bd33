# The built-in player through the real menus: from launch it taps start, level
# 1, a costume and play, wins the fight, and chooses the next level on the win
# screen, whose costume menu leads to the next fight (won by frame 3000). The
# save then holds level 1's record (the winning time) and the bonus coins.
# The run's log, end frame and save are what menus_replay.cmake replays.
# Needs EXE, SAVEDUMP and DIR.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

execute_process(COMMAND "${EXE}" --headless --autoplay --seed 1 --frames 3000 --window ${E2E_SMALL_WINDOW}
                        --screenshot "${DIR}/end.png" --save-dir "${DIR}/save" --record "${DIR}/menus.log"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited ${rc}:\n${out}${err}")
endif()
fightlines("${out}" fights)
file(WRITE "${DIR}/fights.txt" "${fights}")
if(NOT out MATCHES "(^|\n)level 1: won in ([0-9]+):([0-9][0-9])\\.([0-9][0-9]), KO ([0-9]+)/([0-9]+)\n")
  message(FATAL_ERROR "no win of level 1 in:\n${out}")
endif()
math(EXPR ticks "(${CMAKE_MATCH_2} * 60 + ${CMAKE_MATCH_3}) * 40 + (${CMAKE_MATCH_4} * 40 + 99) / 100")
set(ko ${CMAKE_MATCH_5})
if(NOT ko EQUAL CMAKE_MATCH_6 OR ko LESS 1)
  message(FATAL_ERROR "level 1 won with KO ${ko}/${CMAKE_MATCH_6}")
endif()
# The win screen's "next" led to level 2's costume menu and its fight.
if(NOT out MATCHES "(^|\n)level 2: (won|lost)")
  message(FATAL_ERROR "the player did not go on to level 2:\n${out}")
endif()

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
