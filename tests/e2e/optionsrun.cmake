# The player's options in the real program. A replay plays the same whatever
# options the save folder keeps (its log holds what reached the game: the
# key codes after the bindings, and the devices' own events for a binding
# chosen during the run), and a replayed or headless run writes none of
# them. A window run reads them: a damaged settings file is used for what is
# whole and named in the log for the rest, and the game runs on.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/plain" "${DIR}/custom" "${DIR}/damaged")

# A dojo fight with the right arrow held and a punch (keydown/keyup carry the
# game's key codes: 2 right, 5 punch), and the device events a view reports
# beside them (id 0: the keyboard; the right arrow's code, then J's).
loghead(log)
string(APPEND log "seed 1\nwindow 284 160\nfight 0\n")
foreach(f RANGE 0 199)
  if(f EQUAL 120)
    string(APPEND log "event keydown 0 0 0 2\nevent devicedown 0 0 0 1073741903\n")
  elseif(f EQUAL 160)
    string(APPEND log "event keyup 0 0 0 2\nevent deviceup 0 0 0 1073741903\n")
    string(APPEND log "event keydown 0 0 0 5\nevent devicedown 0 0 0 106\n")
  elseif(f EQUAL 163)
    string(APPEND log "event keyup 0 0 0 5\nevent deviceup 0 0 0 106\n")
  endif()
  string(APPEND log "frame 0.025\n")
endforeach()
file(WRITE "${DIR}/keys.log" "${log}")

# Other keys for everything, assist, no shake, quiet music: none of it may
# change the replay.
set(custom "bind_punch_key_1=112\nbind_right_key_1=108\nbind_right_key_2=0\nassist=1\ncamera_shake=0\n")
string(APPEND custom "music_volume=10\nlarge_text=1\n")
file(WRITE "${DIR}/custom/UserDefault.cfg" "${custom}")

function(replay save shot)
  execute_process(COMMAND "${EXE}" --headless --replay "${DIR}/keys.log" --screenshot "${DIR}/${shot}"
                          --save-dir "${DIR}/${save}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "level 1: ")
    message(FATAL_ERROR "replay from ${save} failed (${rc}): ${out}${err}")
  endif()
endfunction()
replay(plain plain.png)
replay(custom custom.png)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${DIR}/plain.png" "${DIR}/custom.png" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the replay played differently with the player's own options kept")
endif()
file(READ "${DIR}/custom/UserDefault.cfg" after)
if(NOT after STREQUAL custom)
  message(FATAL_ERROR "a replay changed the kept options:\n${after}")
endif()
if(EXISTS "${DIR}/plain/UserDefault.cfg")
  file(READ "${DIR}/plain/UserDefault.cfg" written)
  if(written MATCHES "bind_|volume|assist|shake|large_text|rumble")
    message(FATAL_ERROR "a replay wrote options:\n${written}")
  endif()
endif()

# A window run (SDL's offscreen driver) on a damaged file: the whole values
# are taken, each damaged one is named, the run ends well.
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_AUDIODRIVER} dummy)
file(WRITE "${DIR}/damaged/UserDefault.cfg"
  "music_volume=55\nassist=7\nbind_kick_key_1=1073751823\nbind_up_pad_1=-3\nlarge_text=1\nno equals sign here\n")
execute_process(COMMAND "${EXE}" --frames 30 --window 284x160 --save-dir "${DIR}/damaged"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window run on a damaged settings file failed (${rc}): ${out}${err}")
endif()
foreach(name music_volume assist bind_kick_key_1 bind_up_pad_1)
  if(NOT err MATCHES "${name}")
    message(FATAL_ERROR "the damaged ${name} was not named:\n${err}")
  endif()
endforeach()
