# Two games started together on one save folder and killed at a random
# moment, ROUNDS times: one of them holds the folder, the other is turned
# away, and whatever the moment, the folder holds a save that reads (never
# a damaged one kept aside, never a half-written remnant once a game has
# started on it again). Every tenth round starts without a save, so that
# kills also land in the start-up's first save. Needs EXE, DUMP (the save
# reader), DIR and ROUNDS.
file(REMOVE_RECURSE "${DIR}")
set(save "${DIR}/save")
set(game "${EXE}" --headless --autoplay --frames 100000 --save-dir "${save}")

function(now_ms out)
  string(TIMESTAMP t "%s%f")  # seconds, then six digits of microseconds
  string(LENGTH "${t}" len)
  math(EXPR len "${len} - 3")
  string(SUBSTRING "${t}" 0 ${len} t)
  set(${out} ${t} PARENT_SCOPE)
endfunction()

# How long a game takes, on this machine under its present load, from its
# start to past its first save: the kills land from the start to twice that.
function(calibrate out)
  file(REMOVE_RECURSE "${DIR}/calibrate")
  now_ms(t0)
  execute_process(COMMAND "${EXE}" --headless --frames 60 --save-dir "${DIR}/calibrate"
    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
  now_ms(t1)
  if(NOT rc EQUAL 0 OR NOT EXISTS "${DIR}/calibrate/KestuData.dat")
    message(FATAL_ERROR "a plain run on a fresh folder failed (${rc}): ${err}")
  endif()
  math(EXPR span "2 * (${t1} - ${t0})")
  set(${out} ${span} PARENT_SCOPE)
endfunction()

now_ms(start)
set(turned_away 0)
set(saved_rounds 0)
foreach(round RANGE 1 ${ROUNDS})
  math(EXPR fresh "${round} % 10")
  if(fresh EQUAL 1)
    calibrate(span)
    file(REMOVE "${save}/KestuData.dat")
  endif()
  string(RANDOM LENGTH 6 ALPHABET 0123456789 r)
  math(EXPR ms "20 + (1${r} - 1000000) % ${span}")
  math(EXPR whole "${ms} / 1000")
  math(EXPR part "${ms} % 1000 + 1000")
  string(SUBSTRING "${part}" 1 3 part)
  set(wait "${whole}.${part}")
  # Both run at once (a pipeline); the time-out kills both.
  execute_process(COMMAND ${game} COMMAND ${game} TIMEOUT ${wait}
    RESULTS_VARIABLE rcs OUTPUT_QUIET ERROR_VARIABLE err)
  if(err MATCHES "is in use by another kestufight")
    math(EXPR turned_away "${turned_away} + 1")
  endif()
  if(EXISTS "${save}/KestuData.dat")
    math(EXPR saved_rounds "${saved_rounds} + 1")
    execute_process(COMMAND "${DUMP}" "${save}/KestuData.dat" RESULT_VARIABLE dumprc OUTPUT_QUIET ERROR_VARIABLE dumperr)
    if(NOT dumprc EQUAL 0)
      message(FATAL_ERROR "round ${round} (killed after ${wait} s): the save does not read: ${dumperr}")
    endif()
  endif()
  file(GLOB bad "${save}/KestuData.dat.bad*")
  if(bad)
    message(FATAL_ERROR "round ${round} (killed after ${wait} s): a game found the save damaged:\n${err}")
  endif()
endforeach()
now_ms(stop)
math(EXPR took "(${stop} - ${start}) / 1000")
message(STATUS "${ROUNDS} rounds in ${took} s: a save to read after ${saved_rounds}, "
               "the second game turned away in ${turned_away}")
if(saved_rounds EQUAL 0 OR turned_away EQUAL 0)
  message(FATAL_ERROR "the kills never reached a save, or the two games never met on the folder")
endif()
