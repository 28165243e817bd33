# `cpack -G DEB` from the build folder: a Debian package of what
# `cmake --install` lays out (cmake/Desktop.cmake), installed under /usr.
set(CPACK_PACKAGE_NAME kestufight)
set(CPACK_PACKAGE_VENDOR "${KESTU_DEVELOPER_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KESTU_HOMEPAGE_URL}")
set(CPACK_PACKAGE_CONTACT "${KESTU_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KESTU_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the labels read these fonts at run time;
# a GL driver (Mesa's) is what the window and the headless mode draw with;
# links open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri, xdg-utils")
# Debian's extended description: lines of at most 80 columns after the summary.
string(REGEX REPLACE "([^\n]{1,72})( |$)" "\\1\n" _long "${KESTU_LONG_DESCRIPTION}")
string(STRIP "${_long}" _long)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${PROJECT_DESCRIPTION}\n${_long}")
include(CPack)
