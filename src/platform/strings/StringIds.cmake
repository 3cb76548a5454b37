# Makes the header of message-id names from the string table file: a line "#= kName" right above a
# text line gives `inline constexpr int kName = <id>;` in namespace platform. Included at configure
# time, or run alone: cmake -DSTRINGS_FILE=<strings.txt> -DSTRING_IDS_HEADER=<out.h> -P StringIds.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.20)  # the same list and if() rules as at configure time
endif()
if(NOT STRINGS_FILE OR NOT STRING_IDS_HEADER)
  message(FATAL_ERROR "StringIds.cmake needs STRINGS_FILE and STRING_IDS_HEADER")
endif()

file(READ "${STRINGS_FILE}" _sid_text)
# Texts are never copied into the header, so the characters CMake lists treat specially (';' splits,
# a backslash before ';' escapes the split) are blanked before the file is cut into lines.
string(REPLACE ";" "," _sid_text "${_sid_text}")
string(REPLACE "\\" "/" _sid_text "${_sid_text}")
string(REPLACE "\n" ";" _sid_lines "${_sid_text}")

set(_sid_body "")
set(_sid_names "")
set(_sid_pending "")
set(_sid_pending_at 0)
set(_sid_line_number 0)
foreach(_sid_line IN LISTS _sid_lines)
  math(EXPR _sid_line_number "${_sid_line_number} + 1")
  string(REGEX REPLACE "\r$" "" _sid_line "${_sid_line}")
  if(_sid_pending)
    # A name belongs to the line right below it, which must hold an id, a tab and a text.
    if(NOT _sid_line MATCHES "^([0-9]+)\t(.+)$")
      message(FATAL_ERROR "${STRINGS_FILE}:${_sid_pending_at}: the message name ${_sid_pending} "
                          "names an id that has no text (the next line must be: id, a tab, the text)")
    endif()
    string(APPEND _sid_body "inline constexpr int ${_sid_pending} = ${CMAKE_MATCH_1};\n")
    set(_sid_pending "")
  endif()
  if(_sid_line MATCHES "^#=")
    if(NOT _sid_line MATCHES "^#= (k[A-Za-z0-9_]+)$")
      message(FATAL_ERROR "${STRINGS_FILE}:${_sid_line_number}: a name line is \"#= kName\", "
                          "got \"${_sid_line}\"")
    endif()
    set(_sid_pending "${CMAKE_MATCH_1}")
    list(FIND _sid_names "${_sid_pending}" _sid_seen)
    if(NOT _sid_seen EQUAL -1)
      message(FATAL_ERROR "${STRINGS_FILE}:${_sid_line_number}: the message name ${_sid_pending} "
                          "is given twice")
    endif()
    list(APPEND _sid_names "${_sid_pending}")
    set(_sid_pending_at ${_sid_line_number})
  endif()
endforeach()
if(_sid_pending)
  message(FATAL_ERROR "${STRINGS_FILE}:${_sid_pending_at}: the message name ${_sid_pending} "
                      "names an id that has no text (it is the last line)")
endif()

# file(CONFIGURE) leaves an unchanged header alone, so a reconfigure rebuilds nothing.
set(_sid_header "// Generated at configure time from the \"#= name\" lines of the string table file. Do not edit.
// The ids of the texts the code names; look the texts up through platform/strings/StringTable.h.
#pragma once

namespace platform {

${_sid_body}
}  // namespace platform
")
file(CONFIGURE OUTPUT "${STRING_IDS_HEADER}" CONTENT "${_sid_header}" @ONLY)
