# The built-in player end to end: it wins the first level headless, and a
# recording of its fight replays to the same end line.
add_test(NAME e2e_autoplay
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/autoplay
          -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/autoplay.cmake)
set_tests_properties(e2e_autoplay PROPERTIES
  TIMEOUT 300 ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")
