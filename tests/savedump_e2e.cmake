# The save tool's write mode against its own dump.
kestu_e2e(e2e_savedump savedump.cmake -DSAVEDUMP=$<TARGET_FILE:kestu_savedump>
          -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/savedump)
# A save folder of 0.1 played on, and one of a later build left as it was.
kestu_e2e(e2e_upgrade upgrade.cmake -DSAVEDUMP=$<TARGET_FILE:kestu_savedump>
          -DFIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/upgrade)
