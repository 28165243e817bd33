# The runs the balance tool (scripts/difficulty.sh) is made of. With drawing
# skipped (--no-draw) a run plays the same game as a drawn one: the same end
# lines, byte for byte, and the same report (--report), for fights of the
# dojo and the street and for a campaign through the menus. The report says
# how the run started and what each fight cost, paid and came to; the
# campaign player (--campaign) wears the strongest open costume its coins pay
# for, turns down the continue a video would buy, and stops at its count.
# Needs EXE, SAVEDUMP and DIR.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

# run(TAG ARGS...): a headless run on a save folder of its own (made from
# DIR/TAG.save lines when that file exists, else fresh), its report in
# DIR/TAG.txt; out, err and rc in the caller's scope.
function(run tag)
  if(EXISTS "${DIR}/${tag}.save")
    execute_process(COMMAND "${SAVEDUMP}" --write "${DIR}/save-${tag}" INPUT_FILE "${DIR}/${tag}.save"
      RESULT_VARIABLE wrc ERROR_VARIABLE werr)
    if(NOT wrc EQUAL 0)
      message(FATAL_ERROR "cannot craft the save of ${tag}: ${werr}")
    endif()
  endif()
  execute_process(COMMAND "${EXE}" --headless --window ${E2E_SMALL_WINDOW} ${ARGN} --save-dir "${DIR}/save-${tag}"
                          --report "${DIR}/${tag}.txt"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${tag} exited ${rc}:\n${out}${err}")
  endif()
  fightlines("${out}" lines)
  if(lines STREQUAL "")
    message(FATAL_ERROR "${tag} printed no end line:\n${out}")
  endif()
  set(lines "${lines}" PARENT_SCOPE)
  file(READ "${DIR}/${tag}.txt" report)
  set(report "${report}" PARENT_SCOPE)
endfunction()

# Drawn and not: a dojo level won, a later one, the street, and two fights of
# a campaign through the menus.
foreach(case "dojo1;--fight;0;--autoplay;--seed;3" "dojo10;--fight;9;--autoplay;--seed;5"
             "street;--fight;20;--autoplay;--seed;2" "campaign;--autoplay;--campaign;2;--seed;4")
  list(POP_FRONT case tag)
  run(${tag}-drawn ${case})
  set(drawn "${lines}")
  run(${tag}-nodraw --no-draw ${case})
  if(NOT lines STREQUAL drawn)
    message(FATAL_ERROR "${tag}: without drawing the run ended otherwise:\n${lines}drawn:\n${drawn}")
  endif()
  samefile("${DIR}/${tag}-drawn.txt" "${DIR}/${tag}-nodraw.txt" "${tag}: the reports differ")
endforeach()

# The report of a fresh run's win of level 1 agrees with its end line: the
# free costume, the 100 coins a new player has, the clear's bonus (6 x 10).
run(report --no-draw --fight 0 --autoplay --seed 3)
if(NOT lines MATCHES "^level 1: won in ([0-9]+):([0-9][0-9])\\.([0-9][0-9]), KO 6/6\n$")
  message(FATAL_ERROR "no win of level 1: ${lines}")
endif()
if(NOT report MATCHES "^run seed=3 save=none\nfight=1 level=0 costume=0 price=0 coins=100 picked=([0-9]+) bonus=60 end=won time=([0-9]+) ko=6 target=6 kills=6 continues=0\n$")
  message(FATAL_ERROR "unexpected report:\n${report}")
endif()
math(EXPR ticks "${CMAKE_MATCH_2}")
string(REGEX MATCH "won in ([0-9]+):([0-9][0-9])\\.([0-9][0-9])" _ "${lines}")
# The end line prints whole seconds and the ticks' hundredths, rounded down.
math(EXPR shown "${CMAKE_MATCH_1} * 2400 + ${CMAKE_MATCH_2} * 40 + ${CMAKE_MATCH_3} * 40 / 100")
math(EXPR rounded "${ticks} - ${ticks} % 40 + (${ticks} % 40 * 100 / 40) * 40 / 100")
if(NOT shown EQUAL rounded)
  message(FATAL_ERROR "the report's ${ticks} ticks are not the end line's ${lines}")
endif()

# The campaign player's costume: levels 1-7 cleared opens the costumes up to
# KittyMan (unlock level 6). 600 coins pay for KittyMan, the strongest of
# them; 400 do not, and of what they pay for PipeMan (hit points +20 %) is
# stronger than Tiger Casual (kick +30 %). One fight each, then it stops.
foreach(case "600;3;500" "400;1;150")
  list(GET case 0 coins)
  list(GET case 1 costume)
  list(GET case 2 price)
  set(tag costume-${coins})
  set(save "money ${coins}\n")
  foreach(level RANGE 0 6)
    string(APPEND save "level ${level} 2000\n")
  endforeach()
  file(WRITE "${DIR}/${tag}.save" "${save}")
  run(${tag} --no-draw --autoplay --campaign 1 --seed 6)
  if(NOT report MATCHES "^run seed=6 save=file\nfight=1 level=7 costume=${costume} price=${price} coins=${coins} [^\n]*\n$")
    message(FATAL_ERROR "${coins} coins: not costume ${costume} on level 8:\n${report}")
  endif()
endforeach()

# A player without videos: the last level in the free costume is lost (as it
# nearly always is), and the continue the desktop's video would buy is turned
# down, so the failure screen ends the fight and the campaign.
set(save "money 0\n")
foreach(level RANGE 0 18)
  string(APPEND save "level ${level} 2000\n")
endforeach()
file(WRITE "${DIR}/novideo.save" "${save}")
run(novideo --no-draw --autoplay --campaign 1 --seed 2)
if(NOT report MATCHES "\nfight=1 level=19 costume=0 price=0 coins=0 [^\n]* end=lost [^\n]* continues=0\n$")
  message(FATAL_ERROR "the lost fight was continued or not lost:\n${report}")
endif()

# What the measuring options refuse.
foreach(case "--no-draw;--fight;0;needs --headless" "--headless;--no-draw;--screenshot;x.png;screenshot"
             "--headless;--campaign;3;--fight;0;--autoplay;--campaign" "--headless;--autoplay;--campaign;0;--campaign")
  list(POP_BACK case word)
  execute_process(COMMAND "${EXE}" ${case} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE ";" " " case "${case}")
  if(NOT rc EQUAL 2 OR NOT err MATCHES "${word}")
    message(FATAL_ERROR "'${case}' exited ${rc}, expected 2 with a message:\n${err}")
  endif()
endforeach()
