# The resource archive checked as a whole at start-up: copies of the real
# archive with their central directory edited (which the entries' own
# authentication codes do not cover) are refused with exit code 1 and the
# entries named, and loose files beside the archive are read only with
# --loose-data. Needs EXE, ARCHIVE (the real one) and DIR.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/save")

file(READ "${ARCHIVE}" hex HEX)
string(LENGTH "${hex}" hexlen)

# The little-endian number of `bytes` bytes at byte offset `at` of hex.
function(le out hexstr at bytes)
  set(v 0)
  math(EXPR last "${bytes} - 1")
  foreach(k RANGE ${last} 0 -1)
    math(EXPR h "(${at} + ${k}) * 2")
    string(SUBSTRING "${hexstr}" ${h} 2 byte)
    math(EXPR v "${v} * 256 + 0x${byte}")
  endforeach()
  set(${out} ${v} PARENT_SCOPE)
endfunction()

# `value` as `bytes` little-endian bytes in hex.
function(lehex out value bytes)
  set(h "")
  foreach(k RANGE 1 ${bytes})
    math(EXPR b "${value} % 256")
    math(EXPR value "${value} / 256")
    math(EXPR hi "${b} / 16")
    math(EXPR lo "${b} % 16")
    string(SUBSTRING "0123456789abcdef" ${hi} 1 c1)
    string(SUBSTRING "0123456789abcdef" ${lo} 1 c2)
    string(APPEND h "${c1}${c2}")
  endforeach()
  set(${out} ${h} PARENT_SCOPE)
endfunction()

# The end-of-directory record (the archive has no comment) and the directory.
math(EXPR eocd "${hexlen} / 2 - 22")
math(EXPR h "${eocd} * 2")
string(SUBSTRING "${hex}" ${h} 8 sig)
if(NOT sig STREQUAL "504b0506")
  message(FATAL_ERROR "the archive does not end with its end-of-directory record")
endif()
le(count "${hex}" ${eocd}+10 2)
le(cdsize "${hex}" ${eocd}+12 4)
le(cdstart "${hex}" ${eocd}+16 4)
math(EXPR h "${cdstart} * 2")
math(EXPR n "${cdsize} * 2")
string(SUBSTRING "${hex}" ${h} ${n} cdhex)

# The hex of the directory record of entry `name`, found by walking the directory.
function(record out name)
  string(HEX "${name}" want)
  set(at 0)
  foreach(i RANGE 1 ${count})
    le(namelen "${cdhex}" ${at}+28 2)
    le(extralen "${cdhex}" ${at}+30 2)
    le(notelen "${cdhex}" ${at}+32 2)
    math(EXPR len "46 + ${namelen} + ${extralen} + ${notelen}")
    math(EXPR h "(${at} + 46) * 2")
    math(EXPR nh "${namelen} * 2")
    string(SUBSTRING "${cdhex}" ${h} ${nh} got)
    if(got STREQUAL want)
      math(EXPR h "${at} * 2")
      math(EXPR lh "${len} * 2")
      string(SUBSTRING "${cdhex}" ${h} ${lh} rec)
      set(${out} ${rec} PARENT_SCOPE)
      return()
    endif()
    math(EXPR at "${at} + ${len}")
  endforeach()
  message(FATAL_ERROR "no entry ${name} in the archive's directory")
endfunction()

# Writes folder/Data/Resources.zip: the archive's bytes up to its directory,
# then the directory `newcd` (hex) holding `newcount` records.
function(write_archive folder newcd newcount)
  file(MAKE_DIRECTORY "${DIR}/${folder}/Data")
  set(zip "${DIR}/${folder}/Data/Resources.zip")
  string(LENGTH "${newcd}" l)
  math(EXPR newsize "${l} / 2")
  lehex(c ${newcount} 2)
  lehex(s ${newsize} 4)
  lehex(o ${cdstart} 4)
  set(tail "${newcd}504b050600000000${c}${c}${s}${o}0000")
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${tail}")
  execute_process(COMMAND head -c ${cdstart} "${ARCHIVE}" OUTPUT_FILE "${DIR}/${folder}/head" RESULT_VARIABLE r1)
  execute_process(COMMAND printf "${escaped}" OUTPUT_FILE "${DIR}/${folder}/tail" RESULT_VARIABLE r2)
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat "${DIR}/${folder}/head" "${DIR}/${folder}/tail"
                  OUTPUT_FILE "${zip}" RESULT_VARIABLE r3)
  if(NOT r1 EQUAL 0 OR NOT r2 EQUAL 0 OR NOT r3 EQUAL 0)
    message(FATAL_ERROR "cannot write the damaged copy ${zip}")
  endif()
  file(REMOVE "${DIR}/${folder}/head" "${DIR}/${folder}/tail")
endfunction()

# The record of `name` renamed `newname` (of the same length).
function(renamed out name newname)
  record(rec "${name}")
  string(HEX "${newname}" newhex)
  string(LENGTH "${newhex}" l)
  string(SUBSTRING "${rec}" 0 92 before)
  math(EXPR h "92 + ${l}")
  string(SUBSTRING "${rec}" ${h} -1 after)
  set(${out} "${before}${newhex}${after}" PARENT_SCOPE)
endfunction()

# An untouched copy (rewritten the same way), so a refusal below is the edit's.
write_archive(same "${cdhex}" ${count})

# One flipped bit in a name: the English strings' entry is now StringEO.txt.
set(strings "StringEN.txt")
record(rec "${strings}")
renamed(newrec "${strings}" "StringEO.txt")
string(REPLACE "${rec}" "${newrec}" cd "${cdhex}")
write_archive(renamed "${cd}" ${count})

# A fighter texture's record gone from the directory.
set(skin "GL3DData/t/actor_01_dif_karate.png")
record(rec "${skin}")
string(REPLACE "${rec}" "" cd "${cdhex}")
math(EXPR fewer "${count} - 1")
write_archive(deleted "${cd}" ${fewer})

# A second name for an authenticated entry's data: an extra entry.
set(font "GL3DData/ui/text01.png")
renamed(newrec "${font}" "GL3DData/ui/text01.pnh")
math(EXPR more "${count} + 1")
write_archive(extra "${cdhex}${newrec}" ${more})

# Loose files beside an untouched archive: the menus' sprite sheet as garbage.
write_archive(loose "${cdhex}" ${count})
file(WRITE "${DIR}/loose/Data/MainUI.plist" "not a property list\n")

# Each row: the data folder, the exit code, the developer option or "-",
# then patterns that standard error must match ("!" before one: must not).
set(run --headless --frames 3 --save-dir "${DIR}/save")
set(damaged "kestufight: resource archive [^\n]*Resources.zip is damaged: ")
set(cases
  "same|0|-|!is damaged"
  "renamed|1|-|^${damaged}|${damaged}${strings}: it is missing from the archive|${damaged}StringEO.txt: it is not in the archive's manifest"
  "deleted|1|-|^${damaged}${skin}: it is missing from the archive"
  "extra|1|-|^${damaged}GL3DData/ui/text01.pnh: it is not in the archive's manifest"
  "renamed|1|--loose-data|${damaged}${strings}: it is missing"
  "loose|0|-|!MainUI.plist"
  "loose|0|--loose-data|sprite sheet MainUI.plist refused"
)

foreach(row IN LISTS cases)
  string(REPLACE "|" ";" args "${row}")
  list(POP_FRONT args folder want option)
  set(opts ${run})
  if(NOT option STREQUAL "-")
    list(APPEND opts ${option})
  endif()
  execute_process(COMMAND "${EXE}" ${opts} --data "${DIR}/${folder}" --screenshot "${DIR}/${folder}${option}.png"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(shown "${folder} (${option})")
  if(NOT rc EQUAL want)
    message(SEND_ERROR "${shown}\n  exited ${rc} (expected ${want}) with:\n${err}")
  endif()
  foreach(pattern IN LISTS args)
    if(pattern MATCHES "^!(.*)")
      if(err MATCHES "${CMAKE_MATCH_1}")
        message(SEND_ERROR "${shown}\n  standard error matches ${CMAKE_MATCH_1}:\n${err}")
      endif()
    elseif(NOT err MATCHES "${pattern}")
      message(SEND_ERROR "${shown}\n  standard error does not match ${pattern}:\n${err}")
    endif()
  endforeach()
endforeach()

# Without the option the loose sheet changes nothing: the same picture as the
# untouched archive's.
file(SHA256 "${DIR}/same-.png" want)
file(SHA256 "${DIR}/loose-.png" got)
if(NOT want STREQUAL got)
  message(SEND_ERROR "a loose file beside the archive changed the picture without --loose-data")
endif()
