# A recorded run replays to the same final frame, byte for byte, and a
# damaged log is refused with exit code 2.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
function(run)
  execute_process(COMMAND "${EXE}" ${ARGN} --save-dir "${DIR}/save" RESULT_VARIABLE rc OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(msg "${out}${err}" PARENT_SCOPE)
endfunction()

# A window small enough to fill quickly, large enough to hold the touch below.
run(--headless --frames 70 --window 568x320 --record "${DIR}/run.log" --screenshot "${DIR}/recorded.png")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "recording failed (${rc}): ${msg}")
endif()
# Uneven frame times, touches, keys and the controller's stick, as a window
# run records them.
file(READ "${DIR}/run.log" log)
string(REPLACE "frame 0.025000000000000001\nframe 0.025000000000000001\n"
               "frame 0.061\nevent down -1 300 200 0\nevent keydown 0 0 0 5\nevent axis 0 -0.5 0 0\nframe 0.004\nevent up -1 300 200 0\nevent keyup 0 0 0 5\nevent axis 0 0 0 0\n" log "${log}")
file(WRITE "${DIR}/uneven.log" "${log}")
run(--headless --replay "${DIR}/run.log" --screenshot "${DIR}/replayed.png")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay failed (${rc}): ${msg}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/recorded.png" "${DIR}/replayed.png" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the replayed frame differs from the recorded one")
endif()
foreach(i 1 2)
  run(--headless --replay "${DIR}/uneven.log" --screenshot "${DIR}/uneven${i}.png")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "replay of the uneven log failed (${rc}): ${msg}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/uneven1.png" "${DIR}/uneven2.png" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two replays of one log differ")
endif()

file(WRITE "${DIR}/bad.log" "kestufight-input 1\nframe banana\n")
run(--headless --replay "${DIR}/bad.log")
if(NOT rc EQUAL 2 OR NOT msg MATCHES "line 2")
  message(FATAL_ERROR "a damaged log gave exit ${rc}: ${msg}")
endif()
