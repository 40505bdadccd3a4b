# The shipped object under minnow_* names, for hosted programs: unit tests and
# benchmarks link a copy of minnow.o whose exports are renamed minnow_*, so the
# host C library keeps running the process beside it. minnow_renamed.h
# declares the renamed functions, and only them: none of minnow's macros or
# constants reach hosted code, which keeps the host's.

set(MINNOW_RENAME_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/rename_exports.cmake)

# minnow_rename_object(NAME OBJECT [HEADER] DEPENDS...): the custom target
# NAME makes NAME.o in the current build folder from OBJECT; with HEADER it
# also writes minnow_renamed.h there. The renamed object's path is the
# target's MINNOW_RENAMED_OBJECT property, the header's folder its
# MINNOW_RENAMED_INCLUDE property.
function(minnow_rename_object name object)
  cmake_parse_arguments(RENAME "HEADER" "" "DEPENDS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  set(output ${dir}/${name}.o)
  set(header_args "")
  set(byproducts "")
  if(RENAME_HEADER)
    set(header_args -DHEADER=${dir}/minnow_renamed.h -DCXX=${CMAKE_CXX_COMPILER}
        -DINCLUDE=${PROJECT_SOURCE_DIR}/include)
    set(byproducts BYPRODUCTS ${dir}/minnow_renamed.h)
  endif()
  file(GLOB headers ${PROJECT_SOURCE_DIR}/include/*.h ${PROJECT_SOURCE_DIR}/include/*/*.h)
  add_custom_command(OUTPUT ${output} ${byproducts}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJCOPY=${CMAKE_OBJCOPY}
            -DINPUT=${object} -DOUTPUT=${output} ${header_args} -P ${MINNOW_RENAME_SCRIPT}
    DEPENDS ${object} ${MINNOW_RENAME_SCRIPT} ${headers} ${RENAME_DEPENDS}
    COMMENT "Renaming the exports of ${name} to minnow_*"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${output})
  set_target_properties(${name} PROPERTIES MINNOW_RENAMED_OBJECT ${output}
                                           MINNOW_RENAMED_INCLUDE ${dir})
endfunction()

# minnow_link_renamed(TARGET [OBJECT renamed-target]): links a renamed object
# (minnow_renamed unless another is named) into a hosted program, which
# includes "minnow_renamed.h" for its declarations.
function(minnow_link_renamed target)
  cmake_parse_arguments(LINK "" "OBJECT" "" ${ARGN})
  if(NOT LINK_OBJECT)
    set(LINK_OBJECT minnow_renamed)
  endif()
  get_target_property(object ${LINK_OBJECT} MINNOW_RENAMED_OBJECT)
  get_target_property(include minnow_renamed MINNOW_RENAMED_INCLUDE)
  target_sources(${target} PRIVATE ${object})
  set_source_files_properties(${object} PROPERTIES GENERATED TRUE EXTERNAL_OBJECT TRUE)
  add_dependencies(${target} ${LINK_OBJECT} minnow_renamed)
  target_compile_options(${target} PRIVATE -iquote${include})
  target_link_options(${target} PRIVATE -no-pie)  # minnow.o is position-dependent
endfunction()
