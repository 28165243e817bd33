# Keys alone lead from launch into a fight: a log with no finger in it (Enter
# shows the highlight on the main menu's start button, then presses start,
# level 1 and play, each press let go two frames later; then the right arrow
# and a punch in the fight) replays headless to the line of the fight still
# going when --frames stops it, the same way twice. The same log without its first Enter stays in the menus: the
# first key only shows the highlight. Needs EXE and DIR.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
loghead(head)

# engine::KeyCode: 2 right, 5 punch, 9 enter.
set(kEnter 9)
set(kRight 2)
set(kPunch 5)
# frame -> key presses; each is let go two frames later (the arrow 80).
function(writelog path skipfirst)
  set(presses "160:${kEnter}" "170:${kEnter}" "200:${kEnter}" "240:${kEnter}" "420:${kRight}" "510:${kPunch}")
  if(skipfirst)
    list(REMOVE_AT presses 0)
  endif()
  set(log "${head}seed 1\nwindow 284 160\n")
  foreach(f RANGE 0 599)
    foreach(p ${presses})
      string(REPLACE ":" ";" pk "${p}")
      list(GET pk 0 at)
      list(GET pk 1 code)
      set(hold 2)
      if(code EQUAL kRight)
        set(hold 80)
      endif()
      math(EXPR up "${at} + ${hold}")
      if(f EQUAL at)
        string(APPEND log "event keydown 0 0 0 ${code}\n")
      elseif(f EQUAL up)
        string(APPEND log "event keyup 0 0 0 ${code}\n")
      endif()
    endforeach()
    string(APPEND log "frame 0.025\n")
  endforeach()
  file(WRITE "${path}" "${log}")
endfunction()

function(replay log shot outvar)
  execute_process(COMMAND "${EXE}" --replay "${DIR}/${log}" --frames 600 --screenshot "${DIR}/${shot}"
                          --save-dir "${DIR}/save-${shot}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the replay of ${log} exited ${rc}:\n${out}${err}")
  endif()
  set(${outvar} "${out}" PARENT_SCOPE)
endfunction()

writelog("${DIR}/keys.log" FALSE)
writelog("${DIR}/late.log" TRUE)

replay(keys.log keys1.png out)
# The fight is level 1, about 5 s in (the countdown took 4 of the 15 s).
set(line "level 1: fighting at 0:0[0-9]\\.[0-9][0-9], KO [0-9]+/[0-9]+\n")
if(NOT out MATCHES "(^|\n)(${line})")
  message(FATAL_ERROR "keys did not lead into the fight of level 1:\n${out}")
endif()
set(first "${CMAKE_MATCH_2}")
replay(keys.log keys2.png again)
string(REGEX MATCH "${line}" second "${again}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/keys1.png" "${DIR}/keys2.png" RESULT_VARIABLE same)
if(NOT same EQUAL 0 OR NOT second STREQUAL first)
  message(FATAL_ERROR "two replays of one key log differ:\n${out}\n${again}")
endif()

replay(late.log late.png late)
if(late MATCHES "level 1: ")
  message(FATAL_ERROR "a first Enter pressed start without showing the highlight:\n${late}")
endif()
