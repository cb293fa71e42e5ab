# Flags every target of the project shares and passes on to what links it:
# headers hold inline arithmetic, and the sanitizers must reach the programs'
# link. Floating-point code must keep the operand order of its formulas:
# nothing here may allow reassociation.
add_library(project_flags INTERFACE)
target_compile_options(project_flags INTERFACE -fno-fast-math -ffp-contract=off)
# A division by zero in floating point is a fault here even though it gives
# an infinity: every stored real is finite, and Real6 would hide the result.
set(_sanitizers address,undefined,float-divide-by-zero)
if(AMINOMAP_SANITIZE)
  target_compile_options(project_flags INTERFACE
    -fsanitize=${_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(project_flags INTERFACE -fsanitize=${_sanitizers})
endif()
# Everything a fuzz target links is instrumented for coverage; only the fuzz
# targets themselves link libFuzzer's main (fuzz/CMakeLists.txt). The mapping
# target traps invalid operations and divisions by zero, so clang must not
# move a division ahead of the test that guards it (-ftrapping-math); this
# changes no result.
if(AMINOMAP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "AMINOMAP_FUZZ needs clang: configure with CXX=clang++")
  endif()
  target_compile_options(project_flags INTERFACE
    -fsanitize=fuzzer-no-link,${_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer
    -ftrapping-math)
  target_link_options(project_flags INTERFACE -fsanitize=${_sanitizers})
endif()

# The warnings a target's own sources are compiled with. They are private to
# the target: what links it does not inherit them.
set(project_warnings -Wall -Wextra -Wpedantic)
if(AMINOMAP_WERROR)
  list(APPEND project_warnings -Werror)
endif()
# From g++ 12 on, std::string's operator+ on a literal and a temporary
# ("text" + std::to_string(n)), inlined at -O3, is reported as a memcpy of
# 2^63 bytes that may overlap: a false positive (GCC bugs 105329 and 105651).
# Any new expression of that plain form can bring it back, so it is turned off
# rather than written around. Real overlaps are still caught where they
# happen: AddressSanitizer checks every memcpy.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
  list(APPEND project_warnings -Wno-restrict)
endif()

# Every target built from the project's sources: its own warnings, and the
# shared flags for it and for what links it.
function(use_project_flags target)
  target_compile_options(${target} PRIVATE ${project_warnings})
  target_link_libraries(${target} PUBLIC project_flags)
endfunction()

# One library per folder: sources are the folder's own files, so a file added
# there joins the target without touching this build. A folder of headers only
# is an interface library.
function(add_folder_library name folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(_sources)
    add_library(${name} STATIC ${_sources})
    use_project_flags(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE project_flags)
  endif()
  expose_folder_headers(${name} ${folder})
endfunction()

# A target sees another folder's headers ("core/real6.h") only when it links
# that folder's target: each target gets an include root of its own that holds
# links to just its folder's headers, not to those of folders inside it. This is
# what keeps Qt out of core/ and ui/, and platform/qt/ out of what links platform.
function(expose_folder_headers target folder)
  set(_root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${_root})
  file(MAKE_DIRECTORY ${_root}/${folder})
  file(GLOB _headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_header IN LISTS _headers)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${_header} ${_root}/${folder}/${_header} SYMBOLIC)
  endforeach()
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${_root})
  else()
    target_include_directories(${target} PUBLIC ${_root})
  endif()
endfunction()
