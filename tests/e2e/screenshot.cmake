# kestufight --headless --frames 120 --screenshot OUT exits 0 and writes a
# 1136 x 640 PNG.
include(${CMAKE_CURRENT_LIST_DIR}/pngsize.cmake)
file(REMOVE "${OUT}")
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${EXE}" --headless --frames 120 --screenshot "${OUT}" --save-dir "${dir}/save"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${out}\n${err}")
endif()
png_size("${OUT}" w h)
if(NOT w EQUAL 1136 OR NOT h EQUAL 640)
  message(FATAL_ERROR "screenshot is ${w} x ${h}, expected 1136 x 640")
endif()
