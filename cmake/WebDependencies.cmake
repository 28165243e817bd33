# The libraries of the browser build: Debian's source packages built for
# wasm32 by scripts/web.sh, one install prefix each, all of them in
# CMAKE_FIND_ROOT_PATH. The targets carry the desktop build's names, so the
# layers link the same way on both.
# The game reports failures by exceptions in places; wasm catches them only
# when every layer is built for it.
add_compile_options(-fexceptions)

find_package(box2d REQUIRED)
find_package(pugixml REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
find_package(Threads REQUIRED)

# A library found in the prefixes, as an interface target of the given name.
function(kestu_web_library target library)
  cmake_parse_arguments(W "" "INCLUDE_SUFFIX" "LINKS" ${ARGN})
  find_library(_lib_${library} NAMES ${library} REQUIRED)
  get_filename_component(_dir ${_lib_${library}} DIRECTORY)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${_lib_${library}};${W_LINKS}"
    INTERFACE_INCLUDE_DIRECTORIES "${_dir}/../include${W_INCLUDE_SUFFIX}")
endfunction()

# SDL's own Emscripten backend (not the port: -sUSE_SDL=2 would want a
# download). The mixer goes by path too, since -lSDL2_mixer asks for the port.
kestu_web_library(SDL2::SDL2 SDL2 INCLUDE_SUFFIX /SDL2)
kestu_web_library(PkgConfig::SDL2MIXER SDL2_mixer INCLUDE_SUFFIX /SDL2 LINKS SDL2::SDL2)
# libzip's pkg-config file is unusable in this build; its AES comes from mbedtls.
kestu_web_library(_kestu_mbedcrypto mbedcrypto)
kestu_web_library(PkgConfig::LIBZIP zip LINKS _kestu_mbedcrypto ZLIB::ZLIB)
kestu_web_library(PkgConfig::LZO2 lzo2)
# WebGL 1 stands for GL ES 2; EGL is emscripten's own.
add_library(PkgConfig::GLES2 INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::EGL INTERFACE IMPORTED GLOBAL)
