# Soak and fuzz runs for the save folder (ctest -C long -L long).
kestu_program(_exe kestufight)
kestu_program(_dump kestu_savedump)
add_test(NAME long_save_folder_kills CONFIGURATIONS long
  COMMAND ${CMAKE_COMMAND} -DEXE=${_exe} -DDUMP=${_dump}
          -DDIR=${CMAKE_CURRENT_BINARY_DIR}/long/kills -DROUNDS=200 -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/hostile_kills.cmake)
set_tests_properties(long_save_folder_kills PROPERTIES LABELS long TIMEOUT 900
  ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")

# The readers of the save folder's text files, a minute each, from their
# seeds (the fuzz targets exist only in a KESTU_BUILD_FUZZ build).
if(KESTU_BUILD_FUZZ)
  foreach(target settings leaderboards)
    set(_work ${CMAKE_CURRENT_BINARY_DIR}/long/fuzz_${target})
    add_test(NAME long_fuzz_${target} CONFIGURATIONS long
      COMMAND ${CMAKE_COMMAND} -E chdir ${_work}
              $<TARGET_FILE:${target}_fuzz> -max_total_time=60 ${_work}/corpus
              ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target})
    file(MAKE_DIRECTORY ${_work}/corpus)
    set_tests_properties(long_fuzz_${target} PROPERTIES LABELS long TIMEOUT 300)
  endforeach()
endif()
