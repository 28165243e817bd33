# The save folder against a hostile local user: planted FIFOs, links to
# endless devices, folders open to others or owned by them, a folder in use;
# and what else a folder can hold: a player's own files, boards at their
# limits, archives huge or of tiny entries, logs of other builds.
# kestu_packarchive makes the archives the asset build would not make.
add_executable(kestu_packarchive ${CMAKE_CURRENT_SOURCE_DIR}/support/packarchive/main.cpp)
target_link_libraries(kestu_packarchive PRIVATE kestu_archive_writer)
kestu_warnings(kestu_packarchive)
kestu_e2e(e2e_hostile hostile.cmake -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/hostile
          -DSAVEDUMP=$<TARGET_FILE:kestu_savedump> -DPACKER=$<TARGET_FILE:kestu_packarchive>
          -DASSETS=${KESTU_LOOSE_ASSETS_DIR} -DARCHIVE=${KESTU_DATA_DIR}/Resources.zip)
