# The native library in a real JVM: javac the loader class, then run it.
find_package(Java REQUIRED COMPONENTS Development Runtime)
set(_jni_out ${CMAKE_CURRENT_BINARY_DIR}/jni)
add_test(NAME jni_library_loads_in_a_jvm
  COMMAND ${CMAKE_COMMAND} -DJAVAC=${Java_JAVAC_EXECUTABLE} -DJAVA=${Java_JAVA_EXECUTABLE}
          -DSRC=${CMAKE_CURRENT_SOURCE_DIR}/jni/BridgeLoadTest.java -DOUT=${_jni_out}
          -DLIB=$<TARGET_FILE:kestufight_jni> -P ${CMAKE_CURRENT_SOURCE_DIR}/jni/run.cmake)
