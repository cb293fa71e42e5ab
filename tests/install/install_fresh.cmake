# Installs the build folder BUILD into an empty PREFIX and checks that exactly
# the EXPECTED files (paths under PREFIX) arrived there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE _status OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${_status}):\n${_output}")
endif()
file(GLOB_RECURSE _installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT _installed)
list(SORT EXPECTED)
if(NOT _installed STREQUAL EXPECTED)
  string(REPLACE ";" "\n  " _installed "${_installed}")
  string(REPLACE ";" "\n  " _expected "${EXPECTED}")
  message(FATAL_ERROR "installed:\n  ${_installed}\nexpected:\n  ${_expected}")
endif()
