# The game as a desktop product: the desktop entry, the AppStream metainfo,
# the hicolor icons, screenshots the program makes of itself, the manual page
# and the package documents, all made at build time and laid out by
# `cmake --install` (and so by cpack, cmake/Package.cmake).

# KESTU_APP_ID, the application id, is set with the build settings (CMakeLists.txt).
# The project has no public home yet: these name the one its id claims. AppStream
# takes screenshots by https address only, so the pictures made below must be
# published under KESTU_SCREENSHOT_BASE_URL for software centres to show them;
# the installed copies under share/kestufight/screenshots are the same files.
set(KESTU_HOMEPAGE_URL "https://kestufight.github.io" CACHE STRING "The project's home page (placeholder)")
set(KESTU_SCREENSHOT_BASE_URL "${KESTU_HOMEPAGE_URL}/screenshots" CACHE STRING
    "Where the build's screenshots are published; the metainfo links NAME.png under it")
foreach(v KESTU_HOMEPAGE_URL KESTU_SCREENSHOT_BASE_URL)
  kestu_check_setting(${v} "^https://[A-Za-z0-9./_%-]+[A-Za-z0-9_%-]$" "an https address without a trailing slash")
endforeach()
set(KESTU_DEVELOPER_NAME "The Kestufight developers" CACHE STRING "Who makes the game (metainfo, copyright)")
set(KESTU_PACKAGE_MAINTAINER "Kestufight developers <maintainers@kestufight.example.org>" CACHE STRING
    "Name <address> of the package's maintainer (placeholder address)")
kestu_check_setting(KESTU_PACKAGE_MAINTAINER "^[^<>]+ <[^<> ]+@[^<> ]+>$" "Name <address>")
# No licence has been granted for the game yet: until one is, it is all rights reserved.
set(KESTU_PROJECT_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence expression of the game")

# SOURCE_DATE_EPOCH, when set, fixes these for a reproducible build.
string(TIMESTAMP KESTU_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP KESTU_RELEASE_YEAR "%Y" UTC)
string(TIMESTAMP KESTU_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(READ ${CMAKE_SOURCE_DIR}/packaging/description.txt KESTU_LONG_DESCRIPTION)
string(STRIP "${KESTU_LONG_DESCRIPTION}" KESTU_LONG_DESCRIPTION)

set(_dist ${CMAKE_BINARY_DIR}/packaging)
# Where the Debian package installs (cmake/Package.cmake); the manual page
# names its paths.
set(KESTU_PACKAGE_PREFIX /usr)

# Screenshots: the real program, headless, at the design size. Each
# kestu_screenshot(NAME CAPTION ARGS...) adds a picture and its metainfo entry;
# the first is the default one.
set(KESTU_SCREENSHOT_SIZE 1136x640)
string(REPLACE "x" ";" _size ${KESTU_SCREENSHOT_SIZE})
list(GET _size 0 KESTU_SCREENSHOT_WIDTH)
list(GET _size 1 KESTU_SCREENSHOT_HEIGHT)
set(_shotdir ${_dist}/screenshots)
set(_shots)
set(KESTU_SCREENSHOTS_XML "")
function(kestu_screenshot name caption)
  set(png ${_shotdir}/${name}.png)
  set(save ${_shotdir}/${name}.save)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${save}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_shotdir}
    COMMAND ${KESTU_TARGET_EMULATOR} $<TARGET_FILE:kestufight> --headless --window ${KESTU_SCREENSHOT_SIZE} ${ARGN}
            --save-dir ${save} --screenshot ${png}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${save}
    DEPENDS kestufight ${KESTU_DATA_DIR}/Resources.zip
    COMMENT "Screenshot ${name}.png by the program itself"
    VERBATIM)
  set(type "")
  if(NOT _shots)
    set(type " type=\"default\"")
  endif()
  set(_shots ${_shots} ${png} PARENT_SCOPE)
  set(KESTU_SCREENSHOTS_XML "${KESTU_SCREENSHOTS_XML}    <screenshot${type}>
      <caption>${caption}</caption>
      <image type=\"source\" width=\"${KESTU_SCREENSHOT_WIDTH}\" height=\"${KESTU_SCREENSHOT_HEIGHT}\">${KESTU_SCREENSHOT_BASE_URL}/${name}.png</image>
    </screenshot>
" PARENT_SCOPE)
endfunction()
kestu_screenshot(street "The tiger hero fights on the street" --fight 20 --enemies 5 --autoplay --frames 160)
kestu_screenshot(main-menu "The main menu" --frames 200)
add_custom_target(screenshots ALL DEPENDS ${_shots})
add_dependencies(screenshots assets)

# Icons: PNGs and SVG from the asset generator's one shape table.
set(_icons ${_dist}/icons)
add_custom_command(OUTPUT ${_icons}/.complete
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${_icons}
  COMMAND ${KESTU_TARGET_EMULATOR} $<TARGET_FILE:kestu_assetgen> --icons ${_icons} --icon-name ${KESTU_APP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${_icons}/.complete
  DEPENDS kestu_assetgen
  COMMENT "Desktop icons for ${KESTU_APP_ID}"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${_icons}/.complete)

# The manual page from the program's own --help, so the options live in one place.
set(_man ${_dist}/kestufight.6.gz)
add_custom_command(OUTPUT ${_man}
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> "-DEMULATOR=${KESTU_TARGET_EMULATOR}" -DOUT=${_dist}/kestufight.6
          "-DSUMMARY=${PROJECT_DESCRIPTION}" "-DDESCRIPTION=${KESTU_LONG_DESCRIPTION}"
          -DDATE=${KESTU_RELEASE_DATE} -DDATADIR=${KESTU_PACKAGE_PREFIX}/share/kestufight/Data -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  DEPENDS kestufight ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Manual page kestufight(6)"
  VERBATIM)
add_custom_target(manpage ALL DEPENDS ${_man})

set(_desktop ${_dist}/${KESTU_APP_ID}.desktop)
set(_metainfo ${_dist}/${KESTU_APP_ID}.metainfo.xml)
configure_file(packaging/app.desktop.in ${_desktop} @ONLY)
configure_file(packaging/app.metainfo.xml.in ${_metainfo} @ONLY)
configure_file(packaging/copyright.in ${_dist}/copyright @ONLY)
configure_file(packaging/changelog.in ${_dist}/changelog @ONLY)
# Debian wants the changelog compressed without a name or time in the header.
find_program(KESTU_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${_dist}/changelog.gz
  COMMAND ${KESTU_GZIP} -9nkf ${_dist}/changelog
  DEPENDS ${_dist}/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${_dist}/changelog.gz)

install(FILES ${_desktop} DESTINATION share/applications)
install(FILES ${_metainfo} DESTINATION share/metainfo)
install(DIRECTORY ${_icons}/ DESTINATION share/icons/hicolor PATTERN .complete EXCLUDE)
install(FILES ${_shots} DESTINATION share/kestufight/screenshots)
install(FILES ${_man} DESTINATION share/man/man6)
install(FILES ${_dist}/copyright ${_dist}/changelog.gz DESTINATION share/doc/kestufight)
