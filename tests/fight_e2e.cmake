# --fight N end to end: the headless end line for the street and a dojo, and
# bad level numbers refused with exit code 2.
add_test(NAME e2e_fight
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/fight
          -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/fight.cmake)
set_tests_properties(e2e_fight PROPERTIES
  TIMEOUT 300 ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")
