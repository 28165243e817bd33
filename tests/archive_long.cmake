# A minute of fuzzing the archive's directory and manifest check, from the
# seeds in fuzz/corpus/archive (new finds go to the build tree, not the
# sources). Only the fuzz build has the target:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKESTU_BUILD_FUZZ=ON
#   cmake --build build-fuzz --target archive_fuzz
#   ctest --test-dir build-fuzz -C long -L long -R archive
if(KESTU_BUILD_FUZZ)
  set(_archive_finds ${CMAKE_CURRENT_BINARY_DIR}/fuzz/archive)
  file(MAKE_DIRECTORY ${_archive_finds})
  add_test(NAME long_archive_fuzz CONFIGURATIONS long
    COMMAND $<TARGET_FILE:archive_fuzz> -max_total_time=60 -max_len=65536 -print_final_stats=1
            ${_archive_finds} ${CMAKE_SOURCE_DIR}/fuzz/corpus/archive)
  set_tests_properties(long_archive_fuzz PROPERTIES LABELS long TIMEOUT 180)
endif()

# Ten minutes of fuzzing the archive's read path (decryption, inflating, the
# size and CRC checks), from the seeds in fuzz/corpus/archiveread.
if(KESTU_BUILD_FUZZ)
  set(_read_finds ${CMAKE_CURRENT_BINARY_DIR}/fuzz/archiveread)
  file(MAKE_DIRECTORY ${_read_finds})
  add_test(NAME long_archiveread_fuzz CONFIGURATIONS long
    COMMAND $<TARGET_FILE:archiveread_fuzz> -max_total_time=600 -max_len=4096 -close_fd_mask=2 -print_final_stats=1
            ${_read_finds} ${CMAKE_SOURCE_DIR}/fuzz/corpus/archiveread)
  set_tests_properties(long_archiveread_fuzz PROPERTIES LABELS long TIMEOUT 900
    ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")
endif()
