# Peer check of the MD5 mesh reader: the generated fighter mesh read by assimp
# (assimp-utils) and by our reader and skinning must agree.
if(TARGET test_md5peer)
  find_program(KESTU_ASSIMP_EXECUTABLE assimp)
  if(KESTU_ASSIMP_EXECUTABLE)
    target_compile_definitions(test_md5peer PRIVATE KESTU_ASSIMP="${KESTU_ASSIMP_EXECUTABLE}")
  else()
    message(STATUS "assimp not found: the MD5 peer check will be skipped (apt-get install assimp-utils)")
  endif()
endif()
