# The resource archive checked as a whole by the real program: damaged
# copies of the archive's directory and loose files beside it.
kestu_e2e(e2e_archive archive.cmake -DARCHIVE=${CMAKE_BINARY_DIR}/Data/Resources.zip
          -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/archive)
