# Run by cpack on the staged tree before it builds the Debian package:
# Debian keeps games' programs in /usr/games (on every user's PATH), where a
# plain `cmake --install` uses bin/. The program finds its data the same way
# from either place (../share/kestufight).
set(_root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${_root}/bin/kestufight")
  message(FATAL_ERROR "no staged program at ${_root}/bin/kestufight")
endif()
file(MAKE_DIRECTORY "${_root}/games")
file(RENAME "${_root}/bin/kestufight" "${_root}/games/kestufight")
file(GLOB _left "${_root}/bin/*")
if(NOT _left)
  file(REMOVE_RECURSE "${_root}/bin")
endif()
