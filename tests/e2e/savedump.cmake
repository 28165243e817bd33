# The save tool's two directions: what --write makes from a dump's lines
# dumps back as the same lines and packs to the same bytes, and a line it
# does not understand is refused (exit 2, naming the line) with nothing
# written. Needs SAVEDUMP and DIR.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

# writesave(SUBDIR TEXT RC): TEXT on standard input of --write DIR/SUBDIR.
function(writesave sub text rcvar errvar)
  file(WRITE "${DIR}/${sub}.in" "${text}")
  execute_process(COMMAND "${SAVEDUMP}" --write "${DIR}/${sub}" INPUT_FILE "${DIR}/${sub}.in"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(${rcvar} ${rc} PARENT_SCOPE)
  set(${errvar} "${err}" PARENT_SCOPE)
endfunction()

function(dumpsave sub var)
  execute_process(COMMAND "${SAVEDUMP}" "${DIR}/${sub}/KestuData.dat" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot dump ${sub}: ${err}")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# A full dump with every field away from a new player's value, extremes too.
set(full "money -2147483648\n")
foreach(i RANGE 20)
  math(EXPR v "${i} * 1000 + 7")
  string(APPEND full "level ${i} ${v}\n")
endforeach()
foreach(i RANGE 9)
  math(EXPR v "${i} % 2")
  string(APPEND full "costume ${i} ${v}\n")
endforeach()
string(APPEND full "selected 9\nlanguage 1\nsound 0\nbestko 2147483647\n")

writesave(full "${full}" rc err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--write refused a full dump (${rc}): ${err}")
endif()
dumpsave(full back)
if(NOT back STREQUAL full)
  message(FATAL_ERROR "the dump of a written save differs from its lines:\n${back}\nwanted:\n${full}")
endif()
writesave(again "${back}" rc err)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
samefile("${DIR}/full/KestuData.dat" "${DIR}/again/KestuData.dat" "a dump written back packs to other bytes")

# No lines: a new player's progress; a few lines change only their fields.
writesave(empty "" rc err)
dumpsave(empty fresh)
if(NOT fresh MATCHES "^money 100\nlevel 0 0\n.*selected 0\nlanguage 0\nsound 1\nbestko 0\n$")
  message(FATAL_ERROR "an empty input is not a new player's progress:\n${fresh}")
endif()
writesave(some "costume 8 1\n\nselected 8\nmoney 5000\nmoney 4000\n" rc err)
dumpsave(some part)
string(REPLACE "money 100\n" "money 4000\n" want "${fresh}")
string(REPLACE "costume 8 0\n" "costume 8 1\n" want "${want}")
string(REPLACE "selected 0\n" "selected 8\n" want "${want}")
if(NOT part STREQUAL want)
  message(FATAL_ERROR "a partial input changed more than its fields:\n${part}")
endif()

# Refused lines, each after a good one; the folder must stay empty.
set(bad "gold 5" "money" "money x" "money 1 2" "money  1" "money +1" "money 2147483648" "level 21 5"
        "level -1 5" "level 1" "costume 10 1" "selected 10" "selected -1" "language 9" "sound 2"
        "Money 5" " money 5")
set(n 0)
foreach(line IN LISTS bad)
  math(EXPR n "${n} + 1")
  writesave(bad${n} "money 7\n${line}\n" rc err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "line 2: ")
    message(FATAL_ERROR "'${line}' was not refused as line 2 with exit 2 (${rc}): ${err}")
  endif()
  if(EXISTS "${DIR}/bad${n}/KestuData.dat")
    message(FATAL_ERROR "'${line}' was refused but a save was written")
  endif()
endforeach()

# A file that is no save is still refused by the reader.
file(WRITE "${DIR}/junk/KestuData.dat" "not a save")
execute_process(COMMAND "${SAVEDUMP}" "${DIR}/junk/KestuData.dat" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a junk file was read as a save (${rc})")
endif()
