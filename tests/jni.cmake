# The native library in a real JVM: javac the activity class (in its full and
# its bare form) and the test driver, then run them against libkestufight.so
# and against a probe library that lets Java drive every ObjCalls operation.
# A build without the JNI bridge has neither.
if(NOT KESTU_WITH_JNI)
  return()
endif()
# javac is the build machine's; in a cross build JAVA_HOME names the
# target's JDK (its headers, the JVM the test below runs), not this one.
if(CMAKE_CROSSCOMPILING)
  set(_target_java_home "${JAVA_HOME}")
  unset(JAVA_HOME)
  find_package(Java REQUIRED COMPONENTS Development Runtime)
  set(JAVA_HOME "${_target_java_home}")
else()
  find_package(Java REQUIRED COMPONENTS Development Runtime)
endif()
add_library(kestu_jniprobe SHARED jni/probe.cpp)
target_link_libraries(kestu_jniprobe PRIVATE kestu_activity_natives)
target_link_options(kestu_jniprobe PRIVATE -Wl,--no-undefined -Wl,--version-script=${PROJECT_SOURCE_DIR}/src/game/jni_exports.map)
kestu_warnings(kestu_jniprobe)

set(_jni_out ${CMAKE_CURRENT_BINARY_DIR}/jni)
set(_jni_settings)
foreach(pair "chartboostAppId;KESTU_CHARTBOOST_APP_ID" "chartboostSignature;KESTU_CHARTBOOST_SIGNATURE"
             "unityAdsId;KESTU_UNITYADS_GAME_ID" "admobAppId;KESTU_ADMOB_APP_ID"
             "admobInterstitialId;KESTU_ADMOB_INTERSTITIAL_ID" "admobRewardId;KESTU_ADMOB_REWARD_ID"
             "admobBannerId;KESTU_ADMOB_BANNER_ID")
  list(GET pair 0 _prop)
  list(GET pair 1 _var)
  list(APPEND _jni_settings "-Dkestu.${_prop}=${${_var}}")
endforeach()
# Empty when the build names no store page: more games then opens nothing.
if(KESTU_STORE_DEVELOPER_URL)
  list(APPEND _jni_settings "-Dkestu.moreApps=${KESTU_STORE_DEVELOPER_URL}${KESTU_DEVELOPER_ID}")
else()
  list(APPEND _jni_settings "-Dkestu.moreApps=")
endif()
string(REPLACE ";" "|" _jni_settings "${_jni_settings}")
# A library built with AddressSanitizer needs its runtime loaded first; the
# JVM gets it preloaded, with leak checks off (the JVM's own allocations are
# not ours) and its SIGSEGV left to the JVM, which uses it on purpose.
set(_jni_preload "")
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE _jni_preload OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
# The library loads only into a JVM of its own architecture: in a cross build
# the target's java (beside the libjvm the headers were found with), through
# the emulator. javac's classes run anywhere.
set(_java ${Java_JAVA_EXECUTABLE})
if(CMAKE_CROSSCOMPILING)
  get_filename_component(_jvm_home "${JAVA_JVM_LIBRARY}/../../.." ABSOLUTE)
  if(NOT EXISTS "${_jvm_home}/bin/java")
    message(FATAL_ERROR "no java of the target's JVM beside ${JAVA_JVM_LIBRARY}: set JAVA_HOME to the target's JDK")
  endif()
  set(_java ${KESTU_TARGET_EMULATOR} ${_jvm_home}/bin/java)
endif()
add_test(NAME jni_library_loads_in_a_jvm
  COMMAND ${CMAKE_COMMAND} -DJAVAC=${Java_JAVAC_EXECUTABLE} "-DJAVA=${_java}" -DNM=${CMAKE_NM}
          -DSRC=${CMAKE_CURRENT_SOURCE_DIR}/jni -DOUT=${_jni_out}
          -DLIB=$<TARGET_FILE:kestufight_jni> -DPROBE=$<TARGET_FILE:kestu_jniprobe> -DPRELOAD=${_jni_preload}
          "-DSETTINGS=${_jni_settings}" -P ${CMAKE_CURRENT_SOURCE_DIR}/jni/run.cmake)
set_tests_properties(jni_library_loads_in_a_jvm PROPERTIES LABELS e2e TIMEOUT ${KESTU_TEST_TIMEOUT})
