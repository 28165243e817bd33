# The program and the app's native library carry the hardening a Debian
# package is checked for (lintian's hardening-no-* tags): read-only
# relocations bound at start-up, and, in an optimised build, libc's checked
# (fortified) calls. Needs EXE_FILE, LIB, FORTIFIED (0 in a debug build).
find_program(READELF readelf REQUIRED)
foreach(elf "${EXE_FILE}" "${LIB}")
  execute_process(COMMAND "${READELF}" -W --dynamic --program-headers --dyn-syms "${elf}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE info ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf ${elf} failed: ${err}")
  endif()
  if(NOT info MATCHES "GNU_RELRO" OR NOT info MATCHES "BIND_NOW")
    message(FATAL_ERROR "${elf} has no full RELRO (relro and bind-now)")
  endif()
  if(FORTIFIED AND NOT info MATCHES "__[a-z_]+_chk")
    message(FATAL_ERROR "${elf} calls none of libc's fortified functions")
  endif()
endforeach()
