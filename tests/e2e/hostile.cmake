# What another local user, or a careless script, can leave where the game
# keeps the player's files, and what else such a folder can hold. Each row:
# the exit code, a pattern for the first line of the message, the set-up of
# the case's folder D (see prepare), and the command line. Every run has HOME
# inside this test's folder; nothing may appear there, nor anywhere outside
# the save folders, and nothing another user planted may be lost. Needs EXE,
# DIR, SAVEDUMP, PACKER (tests/support/packarchive), ASSETS (the loose copy
# of the assets) and ARCHIVE (the real one).
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(home "${DIR}/home")
# A run that hangs is stopped after two minutes; five times that under a
# cross build's emulator (EMULATOR), where programs run far slower.
set(run_limit 120)
if(EMULATOR)
  math(EXPR run_limit "${run_limit} * 5")
endif()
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
  elseif(kind STREQUAL "players_files")
    foreach(name IN LISTS player_names)
      file(WRITE "${d}/${name}" "the player's own ${name}\n")
    endforeach()
    file(WRITE "${d}/KestuData.dat.new-4242-0-1f3a9c" "half a save")  # an interrupted save: removed
  elseif(kind STREQUAL "full_count")
    file(WRITE "${d}/Leaderboards.txt" "${board1} 9223372036854775807 1000 50000\n${board6} 3 2000 4000\n")
  elseif(kind STREQUAL "damaged_board")
    file(WRITE "${d}/Leaderboards.txt" "${board1} 2 100 900\n${board1} -5 1 1\n${board6} 3 2000 4000\n")
  elseif(kind STREQUAL "huge_archive")
    file(MAKE_DIRECTORY "${d}/Data")
    run_quiet(truncate -s 8G "${d}/Data/Resources.zip")
  elseif(kind STREQUAL "zeros_archive")
    file(MAKE_DIRECTORY "${d}/Data")
    run_quiet(dd "if=${ARCHIVE}" "of=${d}/Data/Resources.zip" bs=1M seek=8192 status=none)
  elseif(kind MATCHES "^(small|unlisted)_entries$")
    file(COPY "${ASSETS}/" DESTINATION "${d}/assets")
    file(WRITE "${d}/assets/tiny.txt" "tiny")
    file(WRITE "${d}/assets/empty.txt" "")
    file(MAKE_DIRECTORY "${d}/Data")
    set(unlisted "")
    if(kind STREQUAL "unlisted_entries")
      set(unlisted --unlisted tiny.txt)
    endif()
    run_quiet("${PACKER}" "${d}/Data/Resources.zip" "${d}/assets" ${unlisted})
    file(REMOVE_RECURSE "${d}/assets")
  elseif(kind STREQUAL "other_replays")
    file(WRITE "${d}/old.log" "kestufight-input 1\nseed 1\nwindow 284 160\nframe 0.025\nframe 0.025\n")
    file(WRITE "${d}/other.log" "kestufight-input 2\nbuild 0.1 0123456789abcdef\nseed 1\nwindow 284 160\nframe 0.025\n")
  elseif(kind STREQUAL "fifo_dump")
    run_quiet(mkfifo "${d}/KestuData.dat")
  endif()
endfunction()

# A player's files that merely hold ".new-" (and one in the writer's form
# for another file than the game's).
set(player_names thesis.new-draft.odt notes.new-2026.txt KestuData.dat.new-draft photo.jpg.new-4242-0-1f3a9c)
# The leaderboards of levels 1 and 6 (cmake/BridgeSettings.cmake).
set(board1 CgkIa2VzdHVmEAIQ00)
set(board6 CgkIa2VzdHVmEAIQ05)
# A save folder 2,100 new folders deep, longer than a path can be.
string(REPEAT "/n" 2099 deeper)
set(deep "n${deeper}")

# takeoption(OPTION VAR): when the case's args hold OPTION VALUE, takes both
# out of them and sets VAR to VALUE.
function(takeoption option var)
  list(FIND args ${option} at)
  if(at EQUAL -1)
    return()
  endif()
  math(EXPR next "${at} + 1")
  list(GET args ${next} value)
  list(REMOVE_AT args ${at} ${next})
  set(args "${args}" PARENT_SCOPE)
  set(${var} "${value}" PARENT_SCOPE)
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
  # The faults of the second sweep, each with its cause.
  # The start-up clean-up removed every name holding ".new-": now only the
  # exact form its writer gives the game's own files.
  "0|.*|players_files|${run}|--save-dir|@"
  # A count at the 64-bit limit wrapped negative on the next score and the
  # next start moved every board aside: the count now stops at its limit
  # (2,000 frames of the built-in player win level 1, which reports).
  "0|.*|full_count|--headless|--autoplay|--frames|2000|--window|284x160|--save-dir|@"
  # One bad line refused the whole file: now only its board.
  "0|line 2 of .*Leaderboards.txt is not a valid board: left out, the other 2 boards kept|damaged_board|${run}|--save-dir|@"
  # The archive alone was read whole without the shared reader's size cap:
  # an 8 GiB sparse file, or 8 GiB of zeros before the real archive, took
  # all memory; now refused by its size before it is read.
  "1|Data/Resources.zip is larger than a resource archive can be \\(256 MiB\\)|huge_archive|${run}|--data|@|--save-dir|@/save"
  "1|Data/Resources.zip is larger than a resource archive can be|zeros_archive|${run}|--data|@|--save-dir|@/save"
  # libzip keeps no CRC for AES entries under 20 bytes (AE-2) and the check
  # required one: now the manifest vouches for them, and an unlisted one is
  # named as unlisted, not as unreadable.
  "0|.*|small_entries|${run}|--data|@|--save-dir|@/save"
  "1|tiny.txt: it is not in the archive's manifest|unlisted_entries|${run}|--data|@|--save-dir|@/save"
  # A log named only its format, the same for every build, so another
  # build's log replayed into a different game, silently: now a log names
  # its build and another build's is refused unless forced.
  "2|old.log was recorded by an earlier kestufight, which did not note its build|other_replays|--replay|@/old.log|--save-dir|@"
  "2|other.log was recorded by another build of kestufight \\(build 0.1 0123456789abcdef|other_replays|--replay|@/other.log|--save-dir|@"
  "0|.*|other_replays|--replay|@/old.log|--replay-any-build|--save-dir|@"
  # The folders were made one by one before the path was known to be too
  # long, and those made stayed: now the length is checked first.
  "2|cannot create the save folder .*: File name too long|none|${run}|--save-dir|@/${deep}"
  # The save tool opened its file for a blocking read: a FIFO held it forever.
  "1|kestu_savedump: .*KestuData.dat is not a regular file|fifo_dump|--exe|${SAVEDUMP}|@/KestuData.dat"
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
  # --env VAR=VALUE, --flock FILE and --exe PROGRAM (another program than
  # the game) are for this script, not the program.
  set(setting "")
  set(locked "")
  set(exe "${EXE}")
  takeoption(--env setting)
  takeoption(--flock locked)
  takeoption(--exe exe)
  set(env HOME=${home} --unset=XDG_DATA_HOME)
  if(setting)
    set(env HOME=${home} ${setting})
  endif()
  set(wrap "")
  if(locked)
    set(wrap flock -n "${locked}/kestufight.lock")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${wrap} "${exe}" ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${run_limit})
  string(REGEX MATCH "(kestufight|kestu_savedump): [^\n]*" first "${err}")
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
  if(kind STREQUAL "players_files")
    foreach(name IN LISTS player_names)
      if(NOT EXISTS "${d}/${name}")
        message(SEND_ERROR "case ${n} (${kind}): the player's ${name} was removed")
      endif()
    endforeach()
    if(EXISTS "${d}/KestuData.dat.new-4242-0-1f3a9c")
      message(SEND_ERROR "case ${n} (${kind}): the interrupted save's remnant was left")
    endif()
  endif()
  # Read only what is there (a missing file fails the check, not the
  # script), and only where no FIFO was planted.
  set(boards "")
  set(aside "")
  if(kind MATCHES "^(full_count|damaged_board)$" AND EXISTS "${d}/Leaderboards.txt")
    file(READ "${d}/Leaderboards.txt" boards)
  endif()
  if(kind MATCHES "^(full_count|damaged_board)$" AND EXISTS "${d}/Leaderboards.txt.bad")
    file(READ "${d}/Leaderboards.txt.bad" aside)
  endif()
  if(kind STREQUAL "full_count")
    if(NOT boards MATCHES "\n${board1} 9223372036854775807 [0-9]+ 50000\n${board6} 3 2000 4000\n")
      message(SEND_ERROR "case ${n} (${kind}): the boards were not kept with the count at its limit:\n${boards}")
    endif()
    # The next start reads them all.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} "${EXE}" --headless --frames 10 --window 284x160
                            --save-dir "${d}" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT ${run_limit})
    if(NOT rc EQUAL 0 OR EXISTS "${d}/Leaderboards.txt.bad" OR err MATCHES "Leaderboards")
      message(SEND_ERROR "case ${n} (${kind}): the next start refused the boards (${rc}): ${err}")
    endif()
  endif()
  if(kind STREQUAL "damaged_board")
    if(NOT boards STREQUAL "kestufight-leaderboards 1\n${board1} 2 100 900\n${board6} 3 2000 4000\n" OR
       NOT aside MATCHES "${board1} -5 1 1")
      message(SEND_ERROR "case ${n} (${kind}): the good boards were not kept, or the file as it was not kept beside:\n"
                         "${boards}--\n${aside}")
    endif()
  endif()
  if(kind STREQUAL "none" AND args MATCHES "/${deep}")
    file(GLOB left "${d}/*")
    if(left)
      message(SEND_ERROR "case ${n}: a refused save folder left folders behind: ${left}")
    endif()
  endif()
  # No 8 GiB files left lying about, sparse or not.
  if(kind MATCHES "^(huge|zeros)_archive$")
    file(REMOVE "${d}/Data/Resources.zip")
  endif()
  if(kind STREQUAL "fifo_dump")
    execute_process(COMMAND test -p "${d}/KestuData.dat" RESULT_VARIABLE kept)
    if(NOT kept EQUAL 0)
      message(SEND_ERROR "case ${n} (${kind}): the planted FIFO was removed")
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
# Replacements in the writer's form (a player's own ".new-" names aside).
file(GLOB_RECURSE remnants "${DIR}/*.new-*")
list(FILTER remnants INCLUDE REGEX "/(KestuData\\.dat|UserDefault\\.cfg|Leaderboards\\.txt)\\.new-[0-9]+-[0-9]+-[0-9a-f]+$")
if(remnants)
  message(SEND_ERROR "replacement files were left behind: ${remnants}")
endif()
