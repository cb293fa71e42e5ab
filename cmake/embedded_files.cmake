# A text file of the sources (a page's script, its style sheet) compiled into
# a target as a C string, so that the file stays one that its own tools read.
set(EMBED_FILE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)

# Adds to TARGET a generated source that defines the constant CONSTANT
# (qualified, "space::kName", declared in HEADER) as the bytes of FILE, from
# the calling folder; the source is written again when FILE changes.
function(add_embedded_file target file header constant)
  set(_input ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  set(_output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${file}.cpp)
  add_custom_command(OUTPUT ${_output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${_input} -DOUTPUT=${_output} -DHEADER=${header}
      -DCONSTANT=${constant} -P ${EMBED_FILE_SCRIPT}
    DEPENDS ${_input} ${EMBED_FILE_SCRIPT}
    COMMENT "Embedding ${file}" VERBATIM)
  target_sources(${target} PRIVATE ${_output})
endfunction()
