# The soak under AddressSanitizer, UndefinedBehaviorSanitizer and leak
# detection: 20000 street ticks and ten dojo fights in a row through the
# menus, every loader review after a fight holding the container's own
# resources alone (scripts/soak.sh). The sanitizer program is a build of its
# own, the source tree's build-asan/, which the script configures and brings
# up to date first (a first build takes several minutes).
add_test(NAME long_soak CONFIGURATIONS long COMMAND ${CMAKE_SOURCE_DIR}/scripts/soak.sh)
set_tests_properties(long_soak PROPERTIES LABELS long TIMEOUT 3600)
