# The desktop window without a display: SDL's offscreen video driver gives a
# real window with a GLES context through EGL; the dummy sound driver plays
# the window's sound nowhere.
set(_win_out ${CMAKE_CURRENT_BINARY_DIR}/e2e/windows)
kestu_e2e(e2e_window_fullscreen window_fullscreen.cmake -DDIR=${_win_out}/fullscreen)
kestu_e2e(e2e_window_replay window_replay.cmake -DSAVEDUMP=$<TARGET_FILE:kestu_savedump> -DDIR=${_win_out}/replay)
kestu_e2e(e2e_attract attract.cmake -DDIR=${_win_out}/attract)
