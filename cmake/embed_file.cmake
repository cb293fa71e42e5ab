# Writes OUTPUT, a C++ source that includes HEADER and defines CONSTANT
# ("space::kName", a const char* const) as the bytes of INPUT. Every byte is
# a hex escape, so that no byte of the file (a quote, a backslash, a carriage
# return, a sequence that is not UTF-8) can end the literal or be changed by
# the compiler on the way.
file(READ ${INPUT} _hex HEX)
string(REPEAT "[0-9a-f]" 64 _line)
string(REGEX REPLACE "(${_line})" "\\1\n" _hex "${_hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" _escaped "${_hex}")
# A NUL would end the string where its reader stops.
string(FIND "${_escaped}" "\\x00" _nul)
if(NOT _nul EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds a NUL byte")
endif()
string(REGEX REPLACE "\n$" "" _escaped "${_escaped}")
string(REPLACE "\n" "\"\n    \"" _escaped "${_escaped}")

string(REGEX REPLACE "::[^:]+$" "" _space ${CONSTANT})
string(REGEX REPLACE "^.*::" "" _name ${CONSTANT})
file(WRITE ${OUTPUT}
  "// Generated from ${INPUT} by cmake/embed_file.cmake; edit that file.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace ${_space} {\n\n"
  "const char* const ${_name} =\n    \"${_escaped}\";\n\n"
  "}  // namespace ${_space}\n")
