# Keys reach the hero in the real program: a log of a dojo fight with the
# right arrow held and a punch replays to the same frame every time, and to a
# different frame than the same log without the keys.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
function(run log shot)
  execute_process(COMMAND "${EXE}" --headless --replay "${DIR}/${log}" --fight 0 --screenshot "${DIR}/${shot}"
                          --save-dir "${DIR}/save-${shot}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "level 1: ")
    message(FATAL_ERROR "replay of ${log} failed (${rc}): ${out}${err}")
  endif()
endfunction()

# kind, id, x, y, key: keydown/keyup carry the engine's key code (2 right, 5 punch).
# A small window: the frames differ as much, at a sixteenth of the pixels.
loghead(head)
string(APPEND head "seed 1\nwindow 284 160\nfight 0\n")
set(keys "${head}")
set(still "${head}")
foreach(f RANGE 0 199)
  if(f EQUAL 120)
    string(APPEND keys "event keydown 0 0 0 2\n")
  elseif(f EQUAL 160)
    string(APPEND keys "event keyup 0 0 0 2\nevent keydown 0 0 0 5\n")
  elseif(f EQUAL 163)
    string(APPEND keys "event keyup 0 0 0 5\n")
  endif()
  string(APPEND keys "frame 0.025\n")
  string(APPEND still "frame 0.025\n")
endforeach()
file(WRITE "${DIR}/keys.log" "${keys}")
file(WRITE "${DIR}/still.log" "${still}")

run(keys.log keys1.png)
run(keys.log keys2.png)
run(still.log still.png)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/keys1.png" "${DIR}/keys2.png" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two replays of one log with keys differ")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/keys1.png" "${DIR}/still.png" RESULT_VARIABLE same)
if(same EQUAL 0)
  message(FATAL_ERROR "the keys changed nothing: they do not reach the hero")
endif()
