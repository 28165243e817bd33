# The save folder against a hostile local user: planted FIFOs, links to
# endless devices, folders open to others or owned by them, a folder in use.
kestu_e2e(e2e_hostile hostile.cmake -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/hostile)
