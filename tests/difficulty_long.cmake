# The balance as the built-in player meets it, on the forty seeds the level
# tables were checked on (501-540; they were tuned on others): the campaign
# from a fresh start, every level in the free costume and in the costume the
# campaign wore, the street in each costume, and the rules those tables keep
# (scripts/difficulty.sh). About 5400 fights with drawing skipped: under
# three minutes on 15 cores, far longer on two.
add_test(NAME long_difficulty CONFIGURATIONS long
  COMMAND ${CMAKE_COMMAND} -E env BUILD_DIR=${CMAKE_BINARY_DIR} ${KESTU_TEST_ENVIRONMENT}
          ${CMAKE_SOURCE_DIR}/scripts/difficulty.sh --no-build --seeds 501-540)
set_tests_properties(long_difficulty PROPERTIES LABELS long TIMEOUT 7200)
