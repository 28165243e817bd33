# End-to-end runs of the real program, headless. Each check is a small
# cmake -P script under e2e/ that runs kestufight and inspects what it wrote.
set(_e2e_out ${CMAKE_CURRENT_BINARY_DIR}/e2e)

kestu_e2e(e2e_screenshot screenshot.cmake -DOUT=${_e2e_out}/shot.png)
kestu_e2e(e2e_gallery gallery.cmake -DDIR=${_e2e_out}/gallery)
kestu_e2e(e2e_bad_arguments badargs.cmake)
kestu_e2e(e2e_record_replay replay.cmake -DDIR=${_e2e_out}/replay)
kestu_e2e(e2e_keys keys.cmake -DDIR=${_e2e_out}/keys)
kestu_e2e(e2e_options optionsrun.cmake -DDIR=${_e2e_out}/options)
kestu_e2e(e2e_bad_input badinput.cmake -DARCHIVE=${CMAKE_BINARY_DIR}/Data/Resources.zip -DDIR=${_e2e_out}/badinput)
# --fight N: the end line for the street and a dojo; bad level numbers exit 2.
kestu_e2e(e2e_fight fight.cmake -DDIR=${_e2e_out}/fight)
kestu_e2e(e2e_quiet quiet.cmake -DDIR=${_e2e_out}/quiet)
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT KESTU_BUILD_FUZZ AND TARGET kestufight_jni)
  kestu_e2e(e2e_hardening hardening.cmake -DLIB=$<TARGET_FILE:kestufight_jni> -DFORTIFIED=1)
endif()
kestu_e2e(e2e_street_unplayed street_unplayed.cmake -DDIR=${_e2e_out}/street)

# The built-in player in a fight, then its log replayed.
kestu_e2e(e2e_autoplay_fight autoplay_fight.cmake -DDIR=${_e2e_out}/autoplay)
kestu_e2e(e2e_autoplay_replay autoplay_replay.cmake -DDIR=${_e2e_out}/autoplay)
set_tests_properties(e2e_autoplay_fight PROPERTIES FIXTURES_SETUP autoplay_log)
set_tests_properties(e2e_autoplay_replay PROPERTIES FIXTURES_REQUIRED autoplay_log)

# The built-in player through the menus to a win of level 1 and on, then its
# log replayed to the same fights, frame and save.
set(_savedump -DSAVEDUMP=$<TARGET_FILE:kestu_savedump>)
kestu_e2e(e2e_menus_win menus_win.cmake ${_savedump} -DDIR=${_e2e_out}/menus)
kestu_e2e(e2e_menus_replay menus_replay.cmake ${_savedump} -DDIR=${_e2e_out}/menus)
set_tests_properties(e2e_menus_win PROPERTIES FIXTURES_SETUP menus_log)
set_tests_properties(e2e_menus_replay PROPERTIES FIXTURES_REQUIRED menus_log)

# The balance tool's runs: drawing skipped plays the drawn game, the report,
# the campaign player's costumes and its refusal of videos.
kestu_e2e(e2e_measure measure.cmake ${_savedump} -DDIR=${_e2e_out}/measure)
