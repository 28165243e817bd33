# The JNI entry points must be exported, or the JVM would load the library
# without handing it the VM or binding the natives.
execute_process(COMMAND ${NM} -D --defined-only ${LIB} OUTPUT_VARIABLE syms RESULT_VARIABLE rc)
foreach(sym JNI_OnLoad Java_com_Vantrik_kestufight_KestuRenderer_nativeInit
            Java_com_Vantrik_kestufight_MainActivity_SetPackageName Java_com_Vantrik_kestufight_MainActivity_onCreate)
  if(NOT rc EQUAL 0 OR NOT syms MATCHES " T ${sym}\n")
    message(FATAL_ERROR "${LIB} does not export ${sym}")
  endif()
endforeach()

string(REPLACE "|" ";" settings "${SETTINGS}")
set(common ${SRC}/BridgeLoadTest.java ${SRC}/com/Vantrik/kestufight/Recorder.java
           ${SRC}/com/Vantrik/kestufight/BridgeProbe.java ${SRC}/com/Vantrik/kestufight/KestuRenderer.java)
set(activity_full ${SRC}/com/Vantrik/kestufight/MainActivity.java)
set(activity_bare ${SRC}/bare/MainActivity.java)
set(work ${OUT}/work)
set(env)
if(PRELOAD)
  set(env ${CMAKE_COMMAND} -E env LD_PRELOAD=${PRELOAD} ASAN_OPTIONS=detect_leaks=0:handle_segv=0)
endif()
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
foreach(variant full bare)
  file(REMOVE_RECURSE ${OUT}/${variant})
  file(MAKE_DIRECTORY ${OUT}/${variant})
  execute_process(COMMAND ${JAVAC} -Xlint:all -d ${OUT}/${variant} ${common} ${activity_${variant}} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "javac failed for the ${variant} activity (${rc})")
  endif()
  foreach(mode exports probe)
    if(mode STREQUAL "exports")
      set(lib ${LIB})
    else()
      set(lib ${PROBE})
    endif()
    # Run in an empty folder: the shell started by nativeInit finds no
    # resource archive there and must still come back.
    execute_process(COMMAND ${env} ${JAVA} -Xcheck:jni ${settings} -cp ${OUT}/${variant} BridgeLoadTest ${mode} ${lib} ${variant}
                    WORKING_DIRECTORY ${work} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    message(STATUS "[${mode}, ${variant}]\n${out}${err}")
    if(NOT rc EQUAL 0 OR NOT out MATCHES "bridge checks passed")
      message(FATAL_ERROR "the bridge checks failed in the JVM (${mode}, ${variant} activity)")
    endif()
    # CheckJNI reports misuse (a pending exception, a bad string) as warnings.
    if("${out}${err}" MATCHES "WARNING in native method|FATAL ERROR in native method")
      message(FATAL_ERROR "JNI misuse reported by -Xcheck:jni (${mode}, ${variant} activity)")
    endif()
  endforeach()
endforeach()
