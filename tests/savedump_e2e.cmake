# The save tool's write mode against its own dump.
kestu_e2e(e2e_savedump savedump.cmake SAVEDUMP=kestu_savedump
          -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/savedump)
