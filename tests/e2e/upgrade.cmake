# Saves that outlive an update. A save folder kestufight 0.1 wrote
# (tests/fixtures/save-0.1) is played on by this build: the progress, the
# boards and the settings are all kept, and the boards and the settings get
# their version line when next written. A folder a later build wrote (files
# of a version above this build's) is used and left byte for byte as it was,
# with a message, though this run reports scores and changes a setting.
# Needs EXE, SAVEDUMP, FIXTURES (tests/fixtures) and DIR.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(ENV{SDL_AUDIODRIVER} dummy)

# play(FOLDER): a win by the built-in player of the first level not cleared
# (it reports a score and saves), then a window run with --fullscreen (it
# writes the setting).
function(play folder)
  execute_process(COMMAND "${EXE}" --headless --autoplay --frames 2000 --window ${E2E_SMALL_WINDOW}
                          --save-dir "${folder}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "level [0-9]+: won in ")
    message(FATAL_ERROR "the built-in player won no level in ${folder} (${rc}): ${out}${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen
                          "${EXE}" --fullscreen --frames 3 --window 568x320 --save-dir "${folder}"
    RESULT_VARIABLE rc2 OUTPUT_QUIET ERROR_VARIABLE err2)
  if(NOT rc2 EQUAL 0)
    message(FATAL_ERROR "the window run in ${folder} failed (${rc2}): ${err2}")
  endif()
  set(said "${err}${err2}" PARENT_SCOPE)
endfunction()

# 0.1's folder.
set(old "${DIR}/from-0.1")
file(COPY "${FIXTURES}/save-0.1/" DESTINATION "${old}")
file(CHMOD "${old}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
play("${old}")
readsave("${old}/KestuData.dat" after)
# 0.1 had cleared level 1 in 805 ticks and level 2 in 1019, with costume 1;
# this build goes on with level 3.
if(after_money LESS 325 OR NOT after_level0 EQUAL 805 OR NOT after_dump MATCHES "level 1 1019\n" OR
   after_dump MATCHES "level 2 0\n" OR NOT after_dump MATCHES "costume 1 1\n")
  message(FATAL_ERROR "0.1's progress was not kept:\n${after_dump}")
endif()
file(READ "${old}/Leaderboards.txt" boards)
if(NOT boards MATCHES
   "^kestufight-leaderboards 1\nCgkIa2VzdHVmEAIQ00 1 20125 20125\nCgkIa2VzdHVmEAIQ01 1 25475 25475\nCgkIa2VzdHVmEAIQ02 1 ")
  message(FATAL_ERROR "0.1's boards were not kept and counted on:\n${boards}")
endif()
file(READ "${old}/UserDefault.cfg" settings)
if(NOT settings STREQUAL "kestufight-settings 1\nfullscreen=1\nrate_time=1798980056\n")
  message(FATAL_ERROR "0.1's settings were not kept:\n${settings}")
endif()
file(GLOB aside "${old}/*.bad*")
if(aside)
  message(FATAL_ERROR "a file of 0.1 was taken for damaged: ${aside}")
endif()

# A later build's folder.
set(later "${DIR}/from-later")
file(MAKE_DIRECTORY "${later}")
file(CHMOD "${later}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(later_settings "kestufight-settings 2\nfullscreen=0\nmusic_volume=70\nbind_punch=KeyJ\nrate_time=1798980056\n")
set(later_boards "kestufight-leaderboards 2\nCgkIa2VzdHVmEAIQ00 4 700 900 assisted=0\nCgkIa2VzdHVmEAIQ05 3 2000 4000\n")
file(WRITE "${later}/UserDefault.cfg" "${later_settings}")
file(WRITE "${later}/Leaderboards.txt" "${later_boards}")
play("${later}")
file(READ "${later}/UserDefault.cfg" settings)
file(READ "${later}/Leaderboards.txt" boards)
if(NOT settings STREQUAL later_settings OR NOT boards STREQUAL later_boards)
  message(FATAL_ERROR "a later build's files were rewritten:\n${settings}--\n${boards}")
endif()
foreach(what "UserDefault.cfg was written by a newer kestufight" "Leaderboards.txt was written by a newer kestufight")
  string(FIND "${said}" "${what}" at)
  if(at LESS 0)
    message(FATAL_ERROR "no message that ${what}:\n${said}")
  endif()
endforeach()
file(GLOB aside "${later}/*.bad*")
if(aside)
  message(FATAL_ERROR "a later build's file was moved aside: ${aside}")
endif()
