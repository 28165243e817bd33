# The built-in player through the menus end to end: launch to a win of level 1
# and on to level 2, the save read back, the recorded run replayed.
add_test(NAME e2e_menus
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DSAVEDUMP=$<TARGET_FILE:kestu_savedump>
          -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/menus -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/menus.cmake)
set_tests_properties(e2e_menus PROPERTIES
  TIMEOUT 300 ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")
