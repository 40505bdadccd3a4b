# SPDX-License-Identifier: MIT
# The library under minnow_* names, for hosted programs: unit tests and
# benchmarks link copies of minnow.o and of the standard layer's objects
# whose exports are renamed minnow_* (references included, so the standard
# layer's calls of malloc or write reach the renamed core), and the host C
# library keeps running the process beside them. minnow_renamed.h declares
# the renamed functions, and only them: none of minnow's macros or constants
# reach hosted code, which keeps the host's.

set(MINNOW_RENAME_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/rename_exports.cmake)

# minnow_rename_objects(NAME INPUTS objects... OUTPUTS names... [HEADER]
#                       DEPENDS targets...): the custom target NAME copies
# each input object (generator expressions allowed) to NAME/<output>.o in the
# current build folder, every name that any input exports renamed; with
# HEADER it also writes minnow_renamed.h there. The renamed objects' paths
# are the target's MINNOW_RENAMED_OBJECTS property, the header's folder its
# MINNOW_RENAMED_INCLUDE property.
function(minnow_rename_objects name)
  cmake_parse_arguments(RENAME "HEADER" "" "INPUTS;OUTPUTS;DEPENDS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  set(outputs "")
  foreach(output ${RENAME_OUTPUTS})
    list(APPEND outputs ${dir}/${name}/${output}.o)
  endforeach()
  set(header_args "")
  set(byproducts "")
  if(RENAME_HEADER)
    set(header_args -DHEADER=${dir}/minnow_renamed.h -DCXX=${CMAKE_CXX_COMPILER}
        -DINCLUDE=${PROJECT_SOURCE_DIR}/include)
    set(byproducts BYPRODUCTS ${dir}/minnow_renamed.h)
  endif()
  file(GLOB headers ${PROJECT_SOURCE_DIR}/include/*.h ${PROJECT_SOURCE_DIR}/include/*/*.h)
  list(JOIN RENAME_INPUTS "|" inputs)
  list(JOIN outputs "|" output_list)
  add_custom_command(OUTPUT ${outputs} ${byproducts}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJCOPY=${CMAKE_OBJCOPY}
            "-DINPUTS=${inputs}" "-DOUTPUTS=${output_list}" ${header_args}
            -P ${MINNOW_RENAME_SCRIPT}
    DEPENDS ${RENAME_INPUTS} ${MINNOW_RENAME_SCRIPT} ${headers} ${RENAME_DEPENDS}
    COMMENT "Renaming the exports of ${name} to minnow_*"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${outputs})
  set_target_properties(${name} PROPERTIES MINNOW_RENAMED_OBJECTS "${outputs}"
                                           MINNOW_RENAMED_INCLUDE ${dir})
endfunction()

# minnow_rename_library(NAME): the whole library renamed, minnow.o and the
# standard layer's objects, with the header.
function(minnow_rename_library name)
  set(outputs minnow)
  get_target_property(sources minnow_standard SOURCES)
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    list(APPEND outputs ${stem})
  endforeach()
  minnow_rename_objects(${name} HEADER
    INPUTS ${MINNOW_OBJECT_FILE} $<TARGET_OBJECTS:minnow_standard>
    OUTPUTS ${outputs}
    DEPENDS minnow_object_file minnow_standard)
endfunction()

# minnow_rename_math(NAME): math.h's objects renamed (minnow's own and the
# ones taken from musl), with fenv.h's object, which some of them call, and a
# copy of errno's object among them so that their errno is a renamed one
# too. Linked instead of the whole library.
function(minnow_rename_math name)
  add_library(${name}_errno OBJECT ${PROJECT_SOURCE_DIR}/src/errno/errno.cpp)
  target_link_libraries(${name}_errno PRIVATE minnow_standard_codegen minnow_warnings)
  get_target_property(musl_objects minnow_musl_math MINNOW_OBJECTS)
  set(outputs "")
  get_target_property(sources minnow_math SOURCES)
  get_target_property(fenv_sources minnow_fenv SOURCES)
  foreach(file ${sources} ${musl_objects} ${fenv_sources})
    get_filename_component(stem ${file} NAME_WE)
    list(APPEND outputs ${stem})
  endforeach()
  list(APPEND outputs errno_variable)
  minnow_rename_objects(${name}
    INPUTS $<TARGET_OBJECTS:minnow_math> ${musl_objects} $<TARGET_OBJECTS:minnow_fenv>
           $<TARGET_OBJECTS:${name}_errno>
    OUTPUTS ${outputs} DEPENDS minnow_math minnow_musl_math minnow_fenv ${name}_errno)
endfunction()

# minnow_link_renamed(TARGET [OBJECT renamed-target]): links renamed objects
# (minnow_renamed unless another is named) into a hosted program, which
# includes "minnow_renamed.h" for its declarations.
function(minnow_link_renamed target)
  cmake_parse_arguments(LINK "" "OBJECT" "" ${ARGN})
  if(NOT LINK_OBJECT)
    set(LINK_OBJECT minnow_renamed)
  endif()
  get_target_property(objects ${LINK_OBJECT} MINNOW_RENAMED_OBJECTS)
  get_target_property(include minnow_renamed MINNOW_RENAMED_INCLUDE)
  target_sources(${target} PRIVATE ${objects})
  set_source_files_properties(${objects} PROPERTIES GENERATED TRUE EXTERNAL_OBJECT TRUE)
  add_dependencies(${target} ${LINK_OBJECT} minnow_renamed)
  target_compile_options(${target} PRIVATE -iquote${include})
  target_link_options(${target} PRIVATE -no-pie)  # minnow's objects are position-dependent
endfunction()
