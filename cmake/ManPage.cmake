# cmake -DEXE=... -DOUT=FILE -DSUMMARY=... -DDESCRIPTION=... -DDATE=... -DDATADIR=... -P ManPage.cmake
# Writes FILE.gz, the manual page kestufight(6), from the program's own
# --version and --help, so that the options and controls are listed in one
# place; DATADIR is where the package installs the game's archive. In a
# cross build EMULATOR (a list) runs the program.
foreach(v EXE OUT SUMMARY DESCRIPTION DATE DATADIR)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "ManPage.cmake needs -D${v}=...")
  endif()
endforeach()
foreach(opt version help)
  execute_process(COMMAND ${EMULATOR} "${EXE}" --${opt} RESULT_VARIABLE rc OUTPUT_VARIABLE ${opt} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${EXE} --${opt} failed (${rc}): ${err}")
  endif()
endforeach()
string(STRIP "${version}" version)

# roff: a backslash is \e, a minus is \-, and a line must not open with a dot
# or a quote, which would make it a request.
function(roff text var)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
# --help: the usage line, the options, then "controls:", "environment:" and
# "exit status:" sections, each a heading line of its own.
string(REGEX REPLACE "^usage:[^\n]*\n" "" help "${help}")
foreach(part controls environment)
  string(FIND "${help}" "\n${part}:\n" _at)
  if(_at LESS 0)
    message(FATAL_ERROR "${EXE} --help has no ${part}: section")
  endif()
endforeach()
string(REGEX MATCH "^(.*\n)controls:\n(.*\n)environment:\n(.*\n)exit status: ([^\n]*)\n$" _ "${help}")
if(NOT CMAKE_MATCH_COUNT EQUAL 4)
  message(FATAL_ERROR "${EXE} --help is not laid out as options, controls, environment, exit status")
endif()
set(options "${CMAKE_MATCH_1}")
set(controls "${CMAKE_MATCH_2}")
set(environment "${CMAKE_MATCH_3}")
set(status "${CMAKE_MATCH_4}")
foreach(part options controls environment status)
  roff("${${part}}" ${part})
endforeach()
roff("${DATADIR}" datadir)
roff("${SUMMARY}" summary)
roff("${DESCRIPTION}" description)

file(WRITE "${OUT}" ".TH KESTUFIGHT 6 \"${DATE}\" \"${version}\" \"Games\"
.SH NAME
kestufight \\- ${summary}
.SH SYNOPSIS
.B kestufight
[\\fIoptions\\fR]
.SH DESCRIPTION
${description}
.PP
Without options it opens a window; with \\fB\\-\\-headless\\fR it renders offscreen,
for tests, demos and screenshots.
.SH OPTIONS
.nf
${options}.fi
.SH CONTROLS
.nf
${controls}.fi
.SH ENVIRONMENT
.nf
${environment}.fi
.SH FILES
.TP
.I $XDG_DATA_HOME/kestufight/
the save folder, or \\fI~/.local/share/kestufight/\\fR when \\fBXDG_DATA_HOME\\fR is unset or not an
absolute path (\\fB\\-\\-save\\-dir\\fR names another); it holds:
.RS
.TP
.I KestuData.dat
the save file: coins, records, costumes, language and sound
.TP
.I UserDefault.cfg
the settings (the full screen, the time of the next rate prompt)
.TP
.I Leaderboards.txt
the local game service's leaderboards: the scores the end screens report, per level
.TP
.I kestufight.lock
held by the game that uses the folder, one game at a time
.RE
.TP
.I ${datadir}/Resources.zip
the game's assets as the package installs them; another installation keeps them in
\\fIshare/kestufight/Data/\\fR under its own prefix, found from the program's place
.SH EXIT STATUS
${status}
")
execute_process(COMMAND gzip -9nf "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot compress ${OUT}")
endif()
