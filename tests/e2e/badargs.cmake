# A bad command line exits 2 with a message naming the problem.
foreach(case "--frames;x;frames" "--bogus;bogus" "--frames;frames" "--window;12;window")
  list(POP_BACK case word)
  execute_process(COMMAND "${EXE}" --headless ${case}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE ";" " " case "${case}")
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "'${case}' exited ${rc}, expected 2")
  endif()
  if(NOT err MATCHES "kestufight: .*${word}" OR NOT err MATCHES "usage:")
    message(FATAL_ERROR "'${case}' gave no useful message:\n${err}")
  endif()
endforeach()
