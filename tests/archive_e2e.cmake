# The resource archive checked as a whole by the real program: damaged
# copies of the archive's directory and loose files beside it.
add_test(NAME e2e_archive
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DARCHIVE=${CMAKE_BINARY_DIR}/Data/Resources.zip
          -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/archive -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/archive.cmake)
set_tests_properties(e2e_archive PROPERTIES
  LABELS e2e TIMEOUT 600 ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")
