# Left alone on the main menu for 30 seconds of game time the game plays a
# demo fight; any key (one the game gives a meaning, such as the punch, or
# any other, such as x, q or F1), a controller's button or the mouse moving
# brings the main menu back, and neither the demo nor the save on closing
# the window that follows it changes the save (the demo's costume price and
# any bonus are not kept). Each run is a replayed log: idle frames, the
# input that ends the demo, more frames, then the window closed.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/save")
execute_process(COMMAND "${EXE}" --headless --frames 60 --window ${E2E_SMALL_WINDOW} --save-dir "${DIR}/save"
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
configure_file("${DIR}/save/KestuData.dat" "${DIR}/before.dat" COPYONLY)

# The main menu stands from 3.5 s (140 frames), so the demo starts at 33.5 s.
string(REPEAT "frame 0.025\n" 1500 idle)
string(REPEAT "frame 0.025\n" 80 after)
loghead(head)
# engine::KeyCode 5 the punch, 14 any other key; id 1: a controller's button.
foreach(ending "keydown 0 0 0 5" "keydown 0 0 0 14" "keydown 1 0 0 14" "hover -1 100 80 0")
  file(WRITE "${DIR}/demo.log"
    "${head}seed 1\nwindow 284 160\n${idle}event ${ending}\n${after}event quit 0 0 0 0\nframe 0.025\n")
  execute_process(COMMAND "${EXE}" --headless --verbose --replay "${DIR}/demo.log" --save-dir "${DIR}/save"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the idle run ended by '${ending}' failed (${rc}): ${out}${err}")
  endif()
  set(msg "${out}${err}")
  string(FIND "${msg}" "attract mode: a demo fight" started)
  string(FIND "${msg}" "attract mode: back to the main menu after a key" back)
  if(started LESS 0 OR back LESS started)
    message(FATAL_ERROR "no demo fight, or '${ending}' did not end it: ${msg}")
  endif()
  samefile("${DIR}/before.dat" "${DIR}/save/KestuData.dat" "the demo ended by '${ending}' changed the save")
  if(EXISTS "${DIR}/save/UserDefault.cfg")
    message(FATAL_ERROR "the demo wrote settings")
  endif()
endforeach()

# A demo that plays to its win (and a second one after it) on a player's
# save with a clear, a score on the leaderboards and settings of their own:
# nothing the demos do reaches the save, the settings or the boards. The
# demo's fight raises no end screen, so it reports no score and pays nothing.
file(MAKE_DIRECTORY "${DIR}/player")
execute_process(COMMAND "${EXE}" --headless --fight 0 --autoplay --window ${E2E_SMALL_WINDOW} --save-dir "${DIR}/player"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "level 1: won" OR NOT EXISTS "${DIR}/player/Leaderboards.txt")
  message(FATAL_ERROR "no win of level 1 to start the demo from (${rc}): ${out}${err}")
endif()
file(WRITE "${DIR}/player/UserDefault.cfg" "fullscreen=0\nrate_time=1767225600\n")
foreach(f KestuData.dat Leaderboards.txt UserDefault.cfg)
  configure_file("${DIR}/player/${f}" "${DIR}/player-before-${f}" COPYONLY)
endforeach()
string(REPEAT "frame 0.025\n" 5000 long)
file(WRITE "${DIR}/wins.log" "${head}seed 1\nwindow 284 160\n${long}event quit 0 0 0 0\nframe 0.025\n")
execute_process(COMMAND "${EXE}" --headless --verbose --replay "${DIR}/wins.log" --save-dir "${DIR}/player"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" MATCHES "back to the main menu after the demo.s win")
  message(FATAL_ERROR "no demo won (${rc}): ${out}${err}")
endif()
foreach(f KestuData.dat Leaderboards.txt UserDefault.cfg)
  samefile("${DIR}/player-before-${f}" "${DIR}/player/${f}" "a demo that won changed ${f}")
endforeach()
