# Bad input as a careless or hostile user gives it: damaged archives, replay
# logs that are not logs, outputs that cannot be written, empty and malformed
# option values. Each row: the exit code, a pattern for the first line of the
# message, and the command line. Needs EXE, ARCHIVE (the real one) and DIR.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/save")

# One data folder per damaged archive: D/Data/Resources.zip.
function(data_folder name)
  file(MAKE_DIRECTORY "${DIR}/${name}/Data")
  set(zip "${DIR}/${name}/Data/Resources.zip" PARENT_SCOPE)
endfunction()

data_folder(empty)
file(WRITE "${zip}" "")

data_folder(foreign)
file(WRITE "${DIR}/files/notes.txt" "not the game's\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${zip}" --format=zip notes.txt WORKING_DIRECTORY "${DIR}/files")

data_folder(plain)
file(WRITE "${DIR}/files/GL3DData/ui/text01.png" "an entry of the game, unencrypted\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${zip}" --format=zip GL3DData WORKING_DIRECTORY "${DIR}/files")

file(MAKE_DIRECTORY "${DIR}/folder/Data/Resources.zip")

# The real archive with one byte of the mesh entry's encrypted data changed:
# the byte after it is copied over it. The local header holds the lengths of
# the name and the extra field; 18 bytes of salt and password check follow.
data_folder(flipped)
file(COPY_FILE "${ARCHIVE}" "${zip}")
set(entry "GL3DData/pt/bin.fixmesh")
file(READ "${zip}" hex HEX)
string(HEX "${entry}" namehex)
string(FIND "${hex}" "${namehex}" at)
math(EXPR header "${at} / 2 - 30")
math(EXPR extraat "(${header} + 28) * 2")
string(SUBSTRING "${hex}" ${extraat} 4 extra)
string(SUBSTRING "${extra}" 0 2 lo)
string(SUBSTRING "${extra}" 2 2 hi)
string(LENGTH "${entry}" namelen)
math(EXPR spot "${header} + 30 + ${namelen} + 0x${hi}${lo} + 18 + 200")
foreach(try RANGE 16)
  math(EXPR h "${spot} * 2")
  string(SUBSTRING "${hex}" ${h} 4 pair)
  string(SUBSTRING "${pair}" 0 2 a)
  string(SUBSTRING "${pair}" 2 2 b)
  if(NOT a STREQUAL b)
    break()
  endif()
  math(EXPR spot "${spot} + 1")
endforeach()
math(EXPR next "${spot} + 1")
execute_process(COMMAND dd "if=${ARCHIVE}" "of=${zip}" bs=1 skip=${next} seek=${spot} count=1 conv=notrunc
  RESULT_VARIABLE ddrc OUTPUT_QUIET ERROR_QUIET)
if(NOT ddrc EQUAL 0)
  message(FATAL_ERROR "cannot damage the copy of the archive")
endif()

file(WRITE "${DIR}/header.log" "kestufight-input 1\nseed 1\nwindow 1136 640\n")
file(MAKE_DIRECTORY "${DIR}/logdir")
execute_process(COMMAND truncate -s 300M "${DIR}/huge.log")
file(WRITE "${DIR}/plainfile" "x")

# Fields and arguments are separated by "|".
set(run "--headless|--frames|2|--save-dir|${DIR}/save")
set(cases
  "1|is damaged: the file is empty|${run}|--data|${DIR}/empty"
  "1|is damaged: the file is empty|--headless|--gallery|${DIR}/gallery1|--data|${DIR}/empty"
  "1|is damaged: notes.txt: it is not encrypted|${run}|--data|${DIR}/foreign"
  "1|is damaged: GL3DData/ui/text01.png: it is not encrypted|${run}|--data|${DIR}/plain"
  "1|is damaged: ${entry}: .*integrity|${run}|--data|${DIR}/flipped"
  "1|is damaged: ${entry}: .*integrity|--headless|--gallery|${DIR}/gallery2|--data|${DIR}/flipped"
  "1|Data/Resources.zip is a directory|${run}|--data|${DIR}/folder"
  "2|/dev/zero is not a regular file|--replay|/dev/zero"
  "2|logdir is a directory|--replay|${DIR}/logdir"
  "2|huge.log is larger than an input log can be|--replay|${DIR}/huge.log"
  "2|header.log: line 3: the log has no frames|--replay|${DIR}/header.log"
  "2|the log has no frames|--replay|${DIR}/header.log|--screenshot|${DIR}/h.png"
  "2|cannot write the screenshot ${DIR}/none/a.png: the folder ${DIR}/none does not exist|${run}|--screenshot|${DIR}/none/a.png"
  "2|cannot write the screenshot ${DIR}/logdir: it is a directory|${run}|--screenshot|${DIR}/logdir"
  "2|cannot write the input log ${DIR}/none/a.log: the folder|${run}|--record|${DIR}/none/a.log"
  "2|cannot write the gallery into ${DIR}/plainfile/g: it cannot be created|--headless|--gallery|${DIR}/plainfile/g"
  "2|--frames takes a whole number from 1 up, not ' 5'|--headless|--frames| 5"
  "2|--frames takes a whole number from 1 up, not '\\+5'|--headless|--frames|+5"
  "2|--seed takes a whole number|--headless|--seed| 7"
  "2|--save-dir needs a folder, not an empty value|--headless|--save-dir|<empty>"
  "2|--data needs a folder, not an empty value|--headless|--data|<empty>"
  "2|--screenshot needs a file name, not an empty value|--headless|--screenshot|<empty>"
  "0|-|${run}|--env-password"
)

foreach(row IN LISTS cases)
  string(REPLACE "|" ";" args "${row}")
  list(POP_FRONT args want pattern)
  # An empty value cannot travel in a list: <empty> stands for it, last.
  set(empty "")
  list(GET args -1 last)
  if(last STREQUAL "<empty>")
    list(POP_BACK args)
    set(empty "<empty>")
  endif()
  set(env "")
  list(FIND args --env-password at)
  if(NOT at EQUAL -1)
    list(REMOVE_AT args ${at})
    set(env ${CMAKE_COMMAND} -E env KESTU_ARCHIVE_PASSWORD=)
  endif()
  if(empty AND NOT env)
    execute_process(COMMAND "${EXE}" ${args} "" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${env} "${EXE}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  string(REGEX REPLACE "\n.*" "" first "${err}${out}")
  string(REPLACE ";" " " shown "${env} ${args} ${empty}")
  if(NOT rc EQUAL want OR (NOT want EQUAL 0 AND NOT first MATCHES "^kestufight: .*${pattern}"))
    message(SEND_ERROR "${shown}\n  exited ${rc} (expected ${want}) with: ${first}\n"
                       "  expected a first line matching: ${pattern}\n${err}")
  endif()
endforeach()

# Refused runs leave nothing behind, and the help names the password's variable.
file(GLOB pictures "${DIR}/gallery1/*.png" "${DIR}/gallery2/*.png" "${DIR}/h.png")
if(pictures)
  message(SEND_ERROR "refused runs wrote pictures: ${pictures}")
endif()
execute_process(COMMAND "${EXE}" --help OUTPUT_VARIABLE help)
if(NOT help MATCHES "KESTU_ARCHIVE_PASSWORD[^\n]*unset or empty")
  message(SEND_ERROR "--help does not say how KESTU_ARCHIVE_PASSWORD is taken:\n${help}")
endif()
