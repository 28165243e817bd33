# End-to-end runs of the real program, headless. Each check is a small
# cmake -P script that runs kestufight and inspects what it wrote.
set(_e2e ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
set(_e2e_out ${CMAKE_CURRENT_BINARY_DIR}/e2e)

add_test(NAME e2e_screenshot
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DOUT=${_e2e_out}/shot.png
          -P ${_e2e}/screenshot.cmake)

add_test(NAME e2e_gallery
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DDIR=${_e2e_out}/gallery
          -P ${_e2e}/gallery.cmake)

add_test(NAME e2e_bad_arguments
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -P ${_e2e}/badargs.cmake)

add_test(NAME e2e_record_replay
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DDIR=${_e2e_out}/replay -P ${_e2e}/replay.cmake)

add_test(NAME e2e_keys
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DDIR=${_e2e_out}/keys -P ${_e2e}/keys.cmake)

set_tests_properties(e2e_screenshot e2e_gallery e2e_bad_arguments e2e_record_replay e2e_keys PROPERTIES
  TIMEOUT 300 ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")

add_test(NAME e2e_bad_input
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DARCHIVE=${CMAKE_BINARY_DIR}/Data/Resources.zip
          -DDIR=${_e2e_out}/badinput -P ${_e2e}/badinput.cmake)
set_tests_properties(e2e_bad_input PROPERTIES
  TIMEOUT 300 ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")
