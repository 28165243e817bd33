# What another local user, or a careless script, can leave where the game
# keeps the player's files. Each row: the exit code, a pattern for the first
# line of the message ("-" for none wanted), the set-up of the case's folder
# D (see prepare), and the command line. Every run has HOME inside this
# test's folder; nothing may appear there, nor anywhere outside the save
# folders, and nothing another user planted may be lost. Needs EXE and DIR.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(home "${DIR}/home")
file(WRITE "${DIR}/victim" "a file the game must not touch\n")
file(WRITE "${DIR}/plainfile" "x")

function(run_quiet)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "set-up failed: ${ARGN}")
  endif()
endfunction()

# A case's folder D, private unless the case says otherwise.
function(prepare kind d)
  file(MAKE_DIRECTORY "${d}")
  run_quiet(chmod 0700 "${d}")
  if(kind STREQUAL "fifo_save")
    run_quiet(mkfifo "${d}/KestuData.dat")
  elseif(kind STREQUAL "endless_save")
    file(CREATE_LINK /dev/zero "${d}/KestuData.dat" SYMBOLIC)
  elseif(kind STREQUAL "fifo_settings")
    run_quiet(mkfifo "${d}/UserDefault.cfg")
  elseif(kind STREQUAL "huge_settings")
    run_quiet(truncate -s 1M "${d}/UserDefault.cfg")
  elseif(kind STREQUAL "fifo_boards")
    run_quiet(mkfifo "${d}/Leaderboards.txt")
  elseif(kind STREQUAL "open")
    run_quiet(chmod 0777 "${d}")
  elseif(kind STREQUAL "group")
    run_quiet(chmod 0770 "${d}")
  elseif(kind STREQUAL "theirs")
    run_quiet(chown 65534:65534 "${d}")
  elseif(kind STREQUAL "linked_lock")
    file(CREATE_LINK "${DIR}/victim" "${d}/kestufight.lock" SYMBOLIC)
  elseif(kind STREQUAL "xdg_open")
    file(MAKE_DIRECTORY "${d}/kestufight")
    run_quiet(chmod 0777 "${d}/kestufight")
  elseif(kind STREQUAL "bad_replay")
    file(WRITE "${d}/far.log" "kestufight-input 1\nframe 0.025\nevent down 0 3e38 10 0\nframe 0.025\n")
    file(WRITE "${d}/key.log" "kestufight-input 1\nframe 0.025\nevent keydown 0 0 0 2147483647\nframe 0.025\n")
  endif()
endfunction()

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
# Short, small runs: what these cases check happens at start-up.
set(run "--headless|--frames|60|--window|284x160")
# Fields are separated by "|"; @ stands for the case's folder D.
set(cases
  "0|KestuData.dat is not a regular file.*kept as .*KestuData.dat.bad|fifo_save|${run}|--save-dir|@"
  "0|KestuData.dat is not a regular file.*kept as|endless_save|${run}|--save-dir|@"
  # A headless run keeps its rate time to itself and never opens the
  # settings: planted ones must not stop it (the reader: files_test).
  "0|.*|fifo_settings|${run}|--save-dir|@"
  "0|.*|huge_settings|${run}|--save-dir|@"
  "0|Leaderboards.txt is not a regular file.*kept it as|fifo_boards|${run}|--save-dir|@"
  "2|the save folder .*plainfile/ is not a folder|none|${run}|--save-dir|${DIR}/plainfile"
  "2|cannot create the save folder|none|${run}|--save-dir|/proc/kestufight-nowhere"
  "2|can be written by other users \\(mode 0777\\)|open|${run}|--save-dir|@"
  "2|can be written by other users \\(mode 0770\\)|group|${run}|--save-dir|@"
  "2|cannot lock the save folder .*kestufight.lock|linked_lock|${run}|--save-dir|@"
  "1|kestufight/ can be written by other users|xdg_open|${run}|--env|XDG_DATA_HOME=@"
  "1|the save folder .*plainfile/kestufight/ is not a folder|none|${run}|--env|XDG_DATA_HOME=${DIR}/plainfile"
  "1|is in use by another kestufight|none|--flock|@|${run}|--save-dir|@"
  "2|far.log: line 3: event position must be a number from|bad_replay|--replay|@/far.log|--save-dir|@"
  "2|key.log: line 3: unknown key code 2147483647|bad_replay|--replay|@/key.log|--save-dir|@"
)
if(uid STREQUAL "0")
  list(APPEND cases "2|belongs to another user \\(uid 65534\\).*not using it|theirs|${run}|--save-dir|@")
endif()

set(n 0)
foreach(row IN LISTS cases)
  math(EXPR n "${n} + 1")
  set(d "${DIR}/case${n}")
  string(REPLACE "@" "${d}" row "${row}")
  string(REPLACE "|" ";" args "${row}")
  list(POP_FRONT args want pattern kind)
  prepare(${kind} "${d}")
  # --env VAR=VALUE and --flock FILE are for this script, not the program.
  set(env HOME=${home} --unset=XDG_DATA_HOME)
  set(wrap "")
  list(FIND args --env at)
  if(NOT at EQUAL -1)
    math(EXPR next "${at} + 1")
    list(GET args ${next} setting)
    list(REMOVE_AT args ${at} ${next})
    set(env HOME=${home} ${setting})
  endif()
  list(FIND args --flock at)
  if(NOT at EQUAL -1)
    math(EXPR next "${at} + 1")
    list(GET args ${next} locked)
    list(REMOVE_AT args ${at} ${next})
    set(wrap flock -n "${locked}/kestufight.lock")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${wrap} ${EXE} ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  string(REGEX MATCH "kestufight: [^\n]*" first "${err}")
  string(REPLACE ";" " " shown "${env} ${wrap} ${args}")
  if(NOT rc STREQUAL want OR NOT first MATCHES "${pattern}")
    message(SEND_ERROR "case ${n} (${kind}): ${shown}\n  exited ${rc} (expected ${want}) with: ${first}\n"
                       "  expected a message matching: ${pattern}\n${err}")
  endif()
  # What was planted is kept, never followed: a FIFO or a link moved aside,
  # not read or written through.
  if(kind MATCHES "fifo_save|endless_save" AND NOT (EXISTS "${d}/KestuData.dat.bad" OR IS_SYMLINK "${d}/KestuData.dat.bad"))
    message(SEND_ERROR "case ${n} (${kind}): the planted save was not kept aside")
  endif()
  if(kind MATCHES "^fifo_save|endless_save$" AND want EQUAL 0)
    file(SIZE "${d}/KestuData.dat" size)
    if(size EQUAL 0 OR IS_SYMLINK "${d}/KestuData.dat")
      message(SEND_ERROR "case ${n} (${kind}): no fresh save was written in place of the planted one")
    endif()
  endif()
  # Planted settings are skipped and left where they are: a headless run
  # keeps its rate time to itself and writes no settings (a window run's
  # first write replaces them). Never read the planted file here: a FIFO
  # would block this script.
  if(kind MATCHES "fifo_settings|huge_settings")
    execute_process(COMMAND test -L "${d}/UserDefault.cfg" -o -f "${d}/UserDefault.cfg" -o -p "${d}/UserDefault.cfg"
                    RESULT_VARIABLE kept)
    if(NOT kept EQUAL 0)
      message(SEND_ERROR "case ${n} (${kind}): the planted settings file was removed")
    endif()
  endif()
  if(kind MATCHES "open|group|theirs|xdg_open|linked_lock")
    file(GLOB written "${d}/Kestu*" "${d}/UserDefault*" "${d}/Leaderboards*" "${d}/kestufight/*")
    if(written)
      message(SEND_ERROR "case ${n} (${kind}): a refused folder was written to: ${written}")
    endif()
  endif()
endforeach()

file(READ "${DIR}/victim" victim)
if(NOT victim STREQUAL "a file the game must not touch\n")
  message(SEND_ERROR "a file outside the save folders was changed")
endif()
if(EXISTS "${home}")
  file(GLOB_RECURSE strays "${home}/*")
  message(SEND_ERROR "runs with their own save folder wrote into HOME: ${strays}")
endif()
file(GLOB_RECURSE remnants "${DIR}/*.new-*")
if(remnants)
  message(SEND_ERROR "replacement files were left behind: ${remnants}")
endif()
