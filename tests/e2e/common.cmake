# Helpers the end-to-end scripts share.
#
# The long runs draw into a small window: filling pixels is most of a
# headless frame's time on llvmpipe, and what these runs check (end lines,
# saves, replays matching) does not depend on the window's size.
set(E2E_SMALL_WINDOW 284x160)

# fightlines(OUT VAR): every fight's end line in a run's output, in order.
function(fightlines out var)
  string(REGEX MATCHALL "(level [0-9]+|street): (won|lost) in [0-9:.]+, KO [0-9/]+\n" lines "${out}")
  set(${var} "${lines}" PARENT_SCOPE)
endfunction()

# readsave(FILE PREFIX): the save read by the save reader SAVEDUMP, as
# PREFIX_money, PREFIX_level0 (level 1's record in ticks) and PREFIX_dump.
function(readsave file prefix)
  execute_process(COMMAND "${SAVEDUMP}" "${file}" RESULT_VARIABLE rc OUTPUT_VARIABLE dump ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read ${file}: ${err}")
  endif()
  string(REGEX MATCH "money (-?[0-9]+)" _ "${dump}")
  set(${prefix}_money ${CMAKE_MATCH_1} PARENT_SCOPE)
  string(REGEX MATCH "level 0 ([0-9]+)" _ "${dump}")
  set(${prefix}_level0 ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${prefix}_dump "${dump}" PARENT_SCOPE)
endfunction()

# samefile(A B WHAT): fails naming WHAT unless the two files are byte-equal.
function(samefile a b what)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${a}" "${b}" RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${what}")
  endif()
endfunction()

# loghead(VAR): the first two lines of an input log this build records
# ("kestufight-input 2" and the build line, ending with a newline), for the
# logs the scripts write by hand: a log names the build that may replay it.
# Records a one-frame run of EXE into DIR.
function(loghead var)
  set(log "${DIR}/loghead.log")
  execute_process(COMMAND "${EXE}" --headless --frames 1 --window 64x64 --record "${log}"
                          --save-dir "${DIR}/loghead-save"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  file(STRINGS "${log}" lines LIMIT_COUNT 2)
  list(LENGTH lines n)
  if(NOT rc EQUAL 0 OR NOT n EQUAL 2)
    message(FATAL_ERROR "cannot record a log to take its first lines from (${rc}): ${err}")
  endif()
  file(REMOVE_RECURSE "${log}" "${DIR}/loghead-save")
  list(JOIN lines "\n" head)
  set(${var} "${head}\n" PARENT_SCOPE)
endfunction()
