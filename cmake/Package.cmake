# `cpack -G DEB` from the build folder: a Debian package of what
# `cmake --install` lays out (cmake/Desktop.cmake), installed under /usr.
set(CPACK_PACKAGE_NAME kestufight)
set(CPACK_PACKAGE_VENDOR "${KESTU_DEVELOPER_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KESTU_HOMEPAGE_URL}")
set(CPACK_PACKAGE_CONTACT "${KESTU_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${KESTU_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# CPack names the build machine's architecture; a cross build's package is
# the target's (arm64 from cmake/aarch64-linux-gnu.cmake).
if(CMAKE_CROSSCOMPILING)
  find_program(KESTU_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
  execute_process(COMMAND ${KESTU_DPKG_ARCHITECTURE} -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0 OR NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    message(FATAL_ERROR "dpkg-architecture knows no Debian architecture for ${CMAKE_LIBRARY_ARCHITECTURE}")
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTU_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the labels read these fonts at run time;
# a GL driver (Mesa's) is what the window and the headless mode draw with;
# links open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri, xdg-utils")
# The extended description under the summary, wrapped for Debian's 80 columns.
set(_long "")
set(_line "")
string(REPLACE " " ";" _words "${KESTU_LONG_DESCRIPTION}")
foreach(w ${_words})
  string(LENGTH "${_line} ${w}" _n)
  if(_line AND _n GREATER 72)
    string(APPEND _long "${_line}\n")
    set(_line "${w}")
  elseif(_line)
    string(APPEND _line " ${w}")
  else()
    set(_line "${w}")
  endif()
endforeach()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${_long}${_line}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianLayout.cmake)
include(CPack)
