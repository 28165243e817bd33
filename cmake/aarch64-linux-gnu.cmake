# Cross build for 64-bit ARM Linux with Debian's multiarch packages:
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# Needs crossbuild-essential-arm64, the :arm64 -dev packages of every
# dependency and qemu-user (scripts/arm64.sh installs them). The build runs
# its own programs (the asset generator, the screenshots, the tests) through
# qemu-aarch64 as CMAKE_CROSSCOMPILING_EMULATOR, so no binfmt registration is
# needed. CC=clang CXX=clang++ in the environment picks clang with the same
# target, libraries and emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KESTU_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_LIBRARY_ARCHITECTURE ${KESTU_CROSS_TRIPLE})

if("$ENV{CXX}" MATCHES "clang")
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET ${KESTU_CROSS_TRIPLE})
  set(CMAKE_CXX_COMPILER_TARGET ${KESTU_CROSS_TRIPLE})
else()
  set(CMAKE_C_COMPILER ${KESTU_CROSS_TRIPLE}-gcc)
  set(CMAKE_CXX_COMPILER ${KESTU_CROSS_TRIPLE}-g++)
endif()

# Multiarch: the target's libraries and headers live beside the build
# machine's (/usr/lib/aarch64-linux-gnu, /usr/include/aarch64-linux-gnu), so
# the root is / and CMAKE_LIBRARY_ARCHITECTURE picks the target's folders.
# Programs run at build time (gzip, javac, assimp) are the build machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config reads the target's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${KESTU_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The JVM whose headers the bridge compiles against and whose java runs the
# JNI test: the target's, when Debian's arm64 OpenJDK is installed.
file(GLOB _kestu_jvms /usr/lib/jvm/java-*-openjdk-arm64)
if(_kestu_jvms AND NOT JAVA_HOME)
  list(SORT _kestu_jvms COMPARE NATURAL ORDER DESCENDING)
  list(GET _kestu_jvms 0 JAVA_HOME)
endif()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(KESTU_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
  if(KESTU_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KESTU_QEMU_AARCH64})
  endif()
endif()
