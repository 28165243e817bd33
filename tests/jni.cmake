# The native library in a real JVM: javac the loader class, then run it.
find_package(Java REQUIRED COMPONENTS Development Runtime)
set(_jni_out ${CMAKE_CURRENT_BINARY_DIR}/jni)
# A library built with AddressSanitizer needs its runtime loaded first; the
# JVM gets it preloaded, with leak checks off (the JVM's own allocations are
# not ours) and its SIGSEGV left to the JVM, which uses it on purpose.
set(_jni_preload "")
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE _jni_preload OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
add_test(NAME jni_library_loads_in_a_jvm
  COMMAND ${CMAKE_COMMAND} -DJAVAC=${Java_JAVAC_EXECUTABLE} -DJAVA=${Java_JAVA_EXECUTABLE}
          -DSRC=${CMAKE_CURRENT_SOURCE_DIR}/jni/BridgeLoadTest.java -DOUT=${_jni_out}
          -DLIB=$<TARGET_FILE:kestufight_jni> -DPRELOAD=${_jni_preload}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/jni/run.cmake)
