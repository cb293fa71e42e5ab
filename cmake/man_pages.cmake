include(GNUInstallDirs)

find_program(GZIP_PROGRAM gzip REQUIRED)
find_program(GROFF_PROGRAM groff)
find_program(MAN_PROGRAM man)
# A page's date: the build's, or SOURCE_DATE_EPOCH's where it is set, so that
# a package can be built again byte for byte.
string(TIMESTAMP MAN_DATE "%Y-%m-%d" UTC)

# The manual page of a program, section 1: SOURCE (roff, from the calling
# folder) with @PROJECT_VERSION@ and @MAN_DATE@ filled in, compressed as
# Debian keeps manual pages and installed into share/man/man1. The test
# man_page_PROGRAM renders it and fails on any warning, and checks that the
# page describes every option and every command the program's --help names.
# With COMMAND_HELP, each command's own --help (PROGRAM COMMAND --help) is read
# too: the page describes every option it names, marked with the commands
# that take it unless all do.
function(add_man_page program source)
  cmake_parse_arguments(PARSE_ARGV 2 _man "COMMAND_HELP" "" "")
  set(_page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
  configure_file(${source} ${_page} @ONLY)
  add_custom_command(OUTPUT ${_page}.gz
    COMMAND sh -c "\"$0\" -9 -n -c \"$1\" > \"$2\"" ${GZIP_PROGRAM} ${_page} ${_page}.gz
    DEPENDS ${_page} VERBATIM)
  add_custom_target(${program}_man_page ALL DEPENDS ${_page}.gz)
  install(FILES ${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(GROFF_PROGRAM AND MAN_PROGRAM)
    add_test(NAME man_page_${program} COMMAND ${CMAKE_COMMAND}
      -DPAGE=${_page}.gz -DPROGRAM=$<TARGET_FILE:${program}> -DGROFF=${GROFF_PROGRAM}
      -DMAN=${MAN_PROGRAM} -DCOMMAND_HELP=${_man_COMMAND_HELP} -P ${PROJECT_SOURCE_DIR}/cmake/check_man_page.cmake)
  endif()
endfunction()
