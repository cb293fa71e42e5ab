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

# The long options of a help text's option lines.
function(help_options help result)
  string(REGEX MATCHALL "\n  (-[a-z], )?--[a-z-]+" _lines "${help}")
  set(_options)
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE ".*(--[a-z-]+)$" "\\1" _option "${_line}")
    list(APPEND _options "${_option}")
  endforeach()
  set(${result} ${_options} PARENT_SCOPE)
endfunction()

# The options of the help's option lines, and the first word of each line
# under "commands:" (or "Commands:").
help_options("${_help}" _tags)
set(_command_names)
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
    list(APPEND _command_names "${_command}")
  endforeach()
endif()

# Each command's own options, and the commands that take each.
set(_command_options)
if(COMMAND_HELP)
  foreach(_command IN LISTS _command_names)
    execute_process(COMMAND ${PROGRAM} ${_command} --help OUTPUT_VARIABLE _command_help
      RESULT_VARIABLE _status)
    help_options("${_command_help}" _options)
    if(NOT _status EQUAL 0 OR _options STREQUAL "")
      message(FATAL_ERROR "${PROGRAM} ${_command} --help (status ${_status}) names no option")
    endif()
    foreach(_option IN LISTS _options)
      list(APPEND _tags "${_option}")
      list(APPEND _command_options "${_option}")
      list(APPEND _takers${_option} "${_command}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _command_options)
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

# An option that not every command takes is marked with those that do, as
# "(map, place)" at the start of its paragraph.
set(_all_commands ${_command_names})
list(SORT _all_commands)
foreach(_option IN LISTS _command_options)
  set(_takers ${_takers${_option}})
  list(SORT _takers)
  if(_text MATCHES "\n       (-[a-z], )?${_option}( [^\n]*)?\n +\\(([a-z, ]+)\\)")
    string(REPLACE "," ";" _marked "${CMAKE_MATCH_3}")
    list(TRANSFORM _marked STRIP)
    list(SORT _marked)
  else()
    set(_marked ${_all_commands})
  endif()
  if(NOT _marked STREQUAL _takers)
    list(JOIN _marked ", " _marked)
    list(JOIN _takers ", " _takers)
    message(FATAL_ERROR "${PAGE} marks ${_option} for ${_marked}, but ${_takers} take it")
  endif()
endforeach()
