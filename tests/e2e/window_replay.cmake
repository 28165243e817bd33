# A recorded run watched in a window plays at its recorded speed and ends in
# the same game as the headless replay: the same end line, the same save.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(frames 200)  # five seconds of play
function(run savedir)
  execute_process(COMMAND "${EXE}" ${ARGN} --save-dir "${DIR}/${savedir}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${savedir}: exit ${rc}: ${out}${err}")
  endif()
  string(REGEX MATCH "level 1: [^\n]*" line "${out}")
  set(${savedir}_line "${line}" PARENT_SCOPE)
endfunction()

run(recorded --headless --fight 0 --autoplay --frames ${frames} --window ${E2E_SMALL_WINDOW} --record "${DIR}/run.log")
run(headless --headless --replay "${DIR}/run.log")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
string(TIMESTAMP t0 "%s")
run(window --replay "${DIR}/run.log")
string(TIMESTAMP t1 "%s")

if(NOT recorded_line OR NOT headless_line STREQUAL recorded_line OR NOT window_line STREQUAL headless_line)
  message(FATAL_ERROR "end lines differ: recorded '${recorded_line}', headless '${headless_line}', window '${window_line}'")
endif()
samefile("${DIR}/headless/KestuData.dat" "${DIR}/window/KestuData.dat" "the window replay saved another game")
readsave("${DIR}/window/KestuData.dat" window)
# At its own speed: 200 frames of 0.025 s take 5 s; the clock reads whole
# seconds, so at least 4 of them pass.
math(EXPR took "${t1} - ${t0}")
if(took LESS 4)
  message(FATAL_ERROR "the window replay took ${took} s, faster than it was recorded")
endif()
