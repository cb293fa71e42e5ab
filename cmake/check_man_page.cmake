# Renders the manual page PAGE (compressed) with GROFF, every warning on, and
# with MAN as a reader would; fails on a warning, and on an option or command
# that PROGRAM's --help names but the page does not describe as a tagged
# paragraph.
execute_process(COMMAND gzip -dc ${PAGE} OUTPUT_VARIABLE _source RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${PAGE} cannot be decompressed")
endif()
string(REGEX REPLACE "\\.gz$" ".check" _plain ${PAGE})
file(WRITE ${_plain} "${_source}")

execute_process(COMMAND ${GROFF} -man -Tascii -ww -P-cbou ${_plain}
  OUTPUT_VARIABLE _text ERROR_VARIABLE _warnings RESULT_VARIABLE _status)
if(NOT _status EQUAL 0 OR NOT _warnings STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE} (status ${_status}):\n${_warnings}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8
    ${MAN} --warnings -l ${PAGE}
  OUTPUT_VARIABLE _shown ERROR_VARIABLE _warnings RESULT_VARIABLE _status)
if(NOT _status EQUAL 0 OR NOT _warnings STREQUAL "" OR NOT _shown MATCHES "NAME\n")
  message(FATAL_ERROR "man -l ${PAGE} (status ${_status}):\n${_warnings}\n${_shown}")
endif()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE _help RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help: status ${_status}")
endif()
# The long options of the help's option lines, and the first word of each
# line under "commands:" (or "Commands:").
string(REGEX MATCHALL "\n  (-[a-z], )?--[a-z-]+" _options "${_help}")
set(_tags)
foreach(_option IN LISTS _options)
  string(REGEX REPLACE ".*(--[a-z-]+)$" "\\1" _option "${_option}")
  list(APPEND _tags "${_option}")
endforeach()
string(FIND "${_help}" "\ncommands:\n" _start)
if(_start EQUAL -1)
  string(FIND "${_help}" "\nCommands:\n" _start)
endif()
if(_start GREATER -1)
  string(SUBSTRING "${_help}" ${_start} -1 _commands)
  string(REGEX REPLACE "\n\n.*" "" _commands "${_commands}")
  string(REGEX MATCHALL "\n  [a-z-]+" _commands "${_commands}")
  foreach(_command IN LISTS _commands)
    string(STRIP "${_command}" _command)
    list(APPEND _tags "${_command}")
  endforeach()
endif()
if(_tags STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help names no option")
endif()
foreach(_tag IN LISTS _tags)
  # A tagged paragraph's tag starts 7 columns in.
  if(NOT _text MATCHES "\n       (-[a-z], )?${_tag}( |,|\n)")
    message(FATAL_ERROR "${PAGE} does not describe ${_tag}:\n${_text}")
  endif()
endforeach()
