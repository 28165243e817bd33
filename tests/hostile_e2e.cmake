# The save folder against a hostile local user: planted FIFOs, links to
# endless devices, folders open to others or owned by them, a folder in use.
add_test(NAME e2e_hostile
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/hostile
          -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/hostile.cmake)
set_tests_properties(e2e_hostile PROPERTIES
  LABELS e2e TIMEOUT 600 ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")
