# The game's mix as a player hears it, captured through SDL's disk driver
# from offscreen runs with --sound (which keep to real time): a busy fight
# never reaches full scale, and it sits within 3 dB of the main menu's
# loudness. The menu run is also recorded, and leaves no rate-prompt time
# in the settings (its clock counts game time, not the wall clock).
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")

function(capture name)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=${DIR}/${name}.raw"
                          "${EXE}" --headless --sound --save-dir "${DIR}/save-${name}" ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run failed (${rc}): ${out}${err}")
  endif()
  execute_process(COMMAND "${PCMSTAT}" "${DIR}/${name}.raw" RESULT_VARIABLE rc OUTPUT_VARIABLE stats ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT stats MATCHES "peak (-?[0-9.]+) dBFS rms (-?[0-9.]+) dBFS full-scale ([0-9]+)")
    message(FATAL_ERROR "no levels for the ${name} capture (${rc}): ${stats}${err}")
  endif()
  message(STATUS "${name}: ${stats}")
  set(${name}_peak "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(${name}_rms "${CMAKE_MATCH_2}" PARENT_SCOPE)
  set(${name}_full "${CMAKE_MATCH_3}" PARENT_SCOPE)
endfunction()

# The launch, then the main menu's music (the launch is silent and left out
# of the RMS).
capture(menu --frames 300 --record "${DIR}/menu.log")
set(settings "${DIR}/save-menu/UserDefault.cfg")
if(EXISTS "${settings}")
  file(READ "${settings}" stored)
  if(stored MATCHES "rate_time")
    message(FATAL_ERROR "a recorded run stored its game-time clock as the rate time: ${stored}")
  endif()
endif()
# Twelve seconds of the street with a crowd: blows, hits, pick-ups and the
# fight loop together.
capture(fight --fight 20 --enemies 8 --autoplay --frames 480)

foreach(name menu fight)
  if(NOT ${name}_full EQUAL 0)
    message(FATAL_ERROR "the ${name} mix reaches full scale in ${${name}_full} samples (peak ${${name}_peak} dBFS)")
  endif()
endforeach()
# CMake's math is integer only: compare tenths of a dB.
string(REPLACE "." "" fight_tenths "${fight_rms}")
string(REPLACE "." "" menu_tenths "${menu_rms}")
math(EXPR diff "${fight_tenths} - (${menu_tenths})")
if(diff GREATER 30 OR diff LESS -30)
  message(FATAL_ERROR "the fight (${fight_rms} dBFS RMS) is not within 3 dB of the menu (${menu_rms} dBFS RMS)")
endif()
