# cmake -DEXE=... -DOUT=FILE -DSUMMARY=... -DDESCRIPTION=... -DDATE=... -P ManPage.cmake
# Writes FILE.gz, the manual page kestufight(6), from the program's own
# --version and --help, so that the options are listed in one place. EXE is
# the command that runs the program (in a cross build, the emulator first).
foreach(v EXE OUT SUMMARY DESCRIPTION DATE)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "ManPage.cmake needs -D${v}=...")
  endif()
endforeach()
foreach(opt version help)
  execute_process(COMMAND ${EXE} --${opt} RESULT_VARIABLE rc OUTPUT_VARIABLE ${opt} ERROR_VARIABLE err)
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
string(REGEX REPLACE "^usage:[^\n]*\n" "" options "${help}")
roff("${options}" options)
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
.SH FILES
.TP
.I $XDG_DATA_HOME/kestufight/KestuData.dat
the save file (with \\fIUserDefault.cfg\\fR, the settings, beside it)
.TP
.I share/kestufight/Data/Resources.zip
the game's assets, beside the program's installation prefix
")
execute_process(COMMAND gzip -9nf "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot compress ${OUT}")
endif()
