# SPDX-License-Identifier: MIT
# Static programs on minnow.

# minnow_static_program: how minnow's own programs (the demo and the
# freestanding test programs) link: statically at a fixed address without an
# interpreter, no platform start files or libraries, a non-executable stack.
add_library(minnow_static_program INTERFACE)
target_link_libraries(minnow_static_program INTERFACE minnow_codegen minnow_warnings)
target_link_options(minnow_static_program INTERFACE
  -static -nostdlib -Wl,-z,noexecstack -Wl,--build-id=none
  # For the smallest file, code and read-only data share one section and one
  # segment instead of each starting on a page of its own.
  $<$<CONFIG:MinSizeRel>:-Wl,-z,noseparate-code -Wl,-T,${CMAKE_CURRENT_LIST_DIR}/${MINNOW_USER_LAYOUT_SCRIPT}>)

# minnow_add_program(NAME [START] SOURCES...): a static program linked with
# the whole of minnow.o, plus the start-up object when START is given.
function(minnow_add_program name)
  cmake_parse_arguments(PROG "START" "" "" ${ARGN})
  add_executable(${name} ${PROG_UNPARSED_ARGUMENTS} ${MINNOW_OBJECT_FILE})
  set_source_files_properties(${MINNOW_OBJECT_FILE} PROPERTIES GENERATED TRUE EXTERNAL_OBJECT TRUE)
  target_link_libraries(${name} PRIVATE minnow_static_program)
  if(PROG_START)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:minnow_start>)
  endif()
  add_dependencies(${name} minnow_object_file)
endfunction()

# minnow_add_user_program(NAME [CORE] SOURCES...): a program built the way a
# user builds one, against minnow::minnow (standard mode, the default) or,
# with CORE, minnow::core, under minnow's warning contract.
function(minnow_add_user_program name)
  cmake_parse_arguments(PROG "CORE" "" "" ${ARGN})
  add_executable(${name} ${PROG_UNPARSED_ARGUMENTS})
  if(PROG_CORE)
    target_link_libraries(${name} PRIVATE minnow::core minnow_warnings)
  else()
    target_link_libraries(${name} PRIVATE minnow::minnow minnow_warnings)
  endif()
endfunction()
