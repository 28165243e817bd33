# Every dependency is a Debian package; nothing is vendored or fetched.
# The browser build takes the same libraries built from Debian's source
# packages for wasm32 (scripts/web.sh).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(pugixml REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)
if(KESTU_WITH_JNI)
  # Only the JVM: the AWT bridge comes with a full (non-headless) JRE, which a
  # build machine need not have.
  find_package(JNI REQUIRED COMPONENTS JVM)
endif()
pkg_check_modules(LZO2 REQUIRED IMPORTED_TARGET lzo2)
pkg_check_modules(SDL2MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(GLES2 REQUIRED IMPORTED_TARGET glesv2)
# Xlib (libx11-dev, which SDL2's development package brings): a window
# destroyed from outside is taken as its close instead of Xlib's exit.
find_package(X11)
if(KESTU_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KESTU_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
