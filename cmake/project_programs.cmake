include(GNUInstallDirs)

# A program of the project, built with the project's flags and installed into
# the prefix's bin/. Programs link the project's libraries statically and read
# nothing from the source or build folders, so the installed copy runs from
# anywhere.
function(add_project_program name)
  add_executable(${name} ${ARGN})
  use_project_flags(${name})
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
