# Writes the manual page of tessary-cli from the program's own --help and
# --version, so that the page lists exactly the commands and options the
# program takes. Run as
#   cmake -DCLI=<tessary-cli> -DOUT=<tessary-cli.1> -P MakeManPage.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable CLI OUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "MakeManPage.cmake needs -D${variable}=...")
  endif()
endforeach()

# The program needs no display; it chooses the off-screen platform itself.
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE help_result)
execute_process(COMMAND ${CLI} --version OUTPUT_VARIABLE version RESULT_VARIABLE version_result
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT help_result EQUAL 0 OR NOT version_result EQUAL 0 OR NOT help MATCHES "Usage:" OR NOT help MATCHES "Options:")
  message(FATAL_ERROR "${CLI} --help or --version failed: ${help_result} ${version_result}")
endif()

# Text for roff: a backslash is written as \e, and a line must not start
# with a control character.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  if(text MATCHES "^[.']")
    string(PREPEND text "\\&")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Option names and values: bold names, italic value, minus signs as such.
function(roff_option names value out)
  string(REPLACE "-" "\\-" names "${names}")
  string(REPLACE ", " "\\fR, \\fB" names "${names}")
  set(text "\\fB${names}\\fR")
  if(NOT value STREQUAL "")
    string(REPLACE "\\" "\\e" value "${value}")
    string(APPEND text " \\fI${value}\\fR")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(options "")
set(section "")
foreach(line IN LISTS lines)
  if(line STREQUAL "Usage:")
    set(section usage)
  elseif(line STREQUAL "Options:")
    set(section options)
  elseif(line STREQUAL "")
    continue()
  elseif(section STREQUAL "usage")
    # The usage keeps its continuation lines indented under their command.
    string(REGEX REPLACE "^  " "" line "${line}")
    roff_text("${line}" line)
    string(REPLACE "-" "\\-" line "${line}")
    string(APPEND synopsis "${line}\n")
  elseif(section STREQUAL "options")
    if(line MATCHES "^  (-[-a-z0-9]+(, -[-a-z0-9]+)*)( ([A-Z][^ ]*))? +(.*)$")
      roff_option("${CMAKE_MATCH_1}" "${CMAKE_MATCH_4}" names)
      roff_text("${CMAKE_MATCH_5}" description)
      string(APPEND options ".TP\n${names}\n${description}\n")
    else()
      message(FATAL_ERROR "An option line of --help has an unknown form: ${line}")
    endif()
  endif()
endforeach()
if(synopsis STREQUAL "" OR options STREQUAL "")
  message(FATAL_ERROR "--help of ${CLI} has no usage or no options")
endif()

file(WRITE ${OUT}
".TH TESSARY\\-CLI 1 \"\" \"${version}\" \"User Commands\"
.SH NAME
tessary\\-cli \\- list, check, dump and draw the windows of Quillmate interface files
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
\\fBtessary\\-cli\\fR is the headless companion of the tester \\fBtessary\\fR.
It needs no display and no installation of the add-on.
Each line of the synopsis is one command; options may stand before or after
the other arguments, and \\fB\\-\\-\\fR ends the options.
Usage errors exit with 2, failures with 1.
.SH OPTIONS
${options}")
