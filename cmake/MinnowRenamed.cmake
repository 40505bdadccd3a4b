# The shipped object under minnow_* names, for hosted programs: unit tests and
# benchmarks link a copy of minnow.o whose exports are renamed minnow_*, so the
# host C library keeps running the process beside it. minnow_renamed.h
# declares the renamed functions from the real header.

set(MINNOW_RENAMED_DIR ${PROJECT_BINARY_DIR}/renamed)
set(MINNOW_RENAME_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/rename_exports.cmake)

# minnow_rename_object(NAME OBJECT [HEADER] DEPENDS...): the custom target
# NAME makes renamed/NAME.o from OBJECT; with HEADER it also writes
# renamed/minnow_renamed.h. The renamed object's path is the target's
# MINNOW_RENAMED_OBJECT property.
function(minnow_rename_object name object)
  cmake_parse_arguments(RENAME "HEADER" "" "DEPENDS" ${ARGN})
  set(output ${MINNOW_RENAMED_DIR}/${name}.o)
  set(header_args "")
  set(byproducts "")
  if(RENAME_HEADER)
    set(header_args -DHEADER=${MINNOW_RENAMED_DIR}/minnow_renamed.h)
    set(byproducts BYPRODUCTS ${MINNOW_RENAMED_DIR}/minnow_renamed.h)
  endif()
  add_custom_command(OUTPUT ${output} ${byproducts}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJCOPY=${CMAKE_OBJCOPY}
            -DINPUT=${object} -DOUTPUT=${output} ${header_args} -P ${MINNOW_RENAME_SCRIPT}
    DEPENDS ${object} ${MINNOW_RENAME_SCRIPT} ${RENAME_DEPENDS}
    COMMENT "Renaming the exports of ${name} to minnow_*"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${output})
  set_target_properties(${name} PROPERTIES MINNOW_RENAMED_OBJECT ${output})
endfunction()

# minnow_link_renamed(TARGET [OBJECT renamed-target]): links a renamed object
# (minnow_renamed unless another is named) into a hosted program.
function(minnow_link_renamed target)
  cmake_parse_arguments(LINK "" "OBJECT" "" ${ARGN})
  if(NOT LINK_OBJECT)
    set(LINK_OBJECT minnow_renamed)
  endif()
  get_target_property(object ${LINK_OBJECT} MINNOW_RENAMED_OBJECT)
  target_sources(${target} PRIVATE ${object})
  set_source_files_properties(${object} PROPERTIES GENERATED TRUE EXTERNAL_OBJECT TRUE)
  add_dependencies(${target} ${LINK_OBJECT} minnow_renamed)
  # Quote includes only: the program's own <string.h> and friends must stay the
  # host's, while "minnow_renamed.h" reaches minnow's headers.
  target_compile_options(${target} PRIVATE
    -iquote${MINNOW_RENAMED_DIR} -iquote${PROJECT_SOURCE_DIR}/include)
  target_link_options(${target} PRIVATE -no-pie)  # minnow.o is position-dependent
endfunction()
