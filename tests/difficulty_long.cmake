# The difficulty curve as the built-in player meets it: every dojo level on
# five seeds with a new player's costume (wins may not jump, clear times
# rise), and the top levels with the strongest costume (each still won).
# Both halves always run, so a failure shows both tables. Each run is one
# --autoplay fight; a full pass is about a hundred of them.
add_test(NAME long_difficulty CONFIGURATIONS long
  COMMAND ${CMAKE_COMMAND} -E env BUILD_DIR=${CMAKE_BINARY_DIR} ${KESTU_TEST_ENVIRONMENT}
          sh -c "\"$0\" --no-build --seeds 5 --costume default --levels 1-20; a=$?; \"$0\" --no-build --seeds 5 --costume strongest --levels 18-20; b=$?; [ $a -eq 0 ] && [ $b -eq 0 ]"
          ${CMAKE_SOURCE_DIR}/scripts/difficulty.sh)
set_tests_properties(long_difficulty PROPERTIES LABELS long TIMEOUT 3600)
