# From launch into a fight by keys alone: a crafted input log replayed
# headless through the main menu, the level list and the costume menu.
kestu_e2e(e2e_keymenus keymenus.cmake -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/keymenus)
