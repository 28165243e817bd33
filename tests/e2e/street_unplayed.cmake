# A street fight nobody plays is lost when its countdown runs out, with the
# street's own end line.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${EXE}" --headless --window ${E2E_SMALL_WINDOW} --fight 20 --seed 1 --save-dir "${DIR}/save"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "(^|\n)street: lost in [0-9]+:[0-9][0-9]\\.[0-9][0-9], KO 0\n")
  message(FATAL_ERROR "an unplayed street fight did not end lost (exit ${rc}):\n${out}${err}")
endif()
