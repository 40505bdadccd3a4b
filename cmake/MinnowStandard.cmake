# The standard layer: members of libminnow.a beside minnow.o (formatting,
# number parsing), linked only into programs that call them.
#
# minnow_standard_codegen: minnow_codegen's freestanding rules (no platform
# library, exceptions, RTTI, unwind tables or stack protector; fixed
# addresses; a section per function and data item), except that floating
# point and vector code are allowed: the standard layer formats and parses
# doubles, and lets the compiler vectorise what it likes.
set(MINNOW_STANDARD_CXX_FLAGS
  -ffreestanding -fno-builtin -nostdinc++
  -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-unwind-tables
  -fno-stack-protector -fno-stack-clash-protection -fcf-protection=none
  -fno-pic -fno-pie -ffunction-sections -fdata-sections)
add_library(minnow_standard_codegen INTERFACE)
target_compile_options(minnow_standard_codegen INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:${MINNOW_STANDARD_CXX_FLAGS}>)
target_include_directories(minnow_standard_codegen INTERFACE ${PROJECT_SOURCE_DIR}/include)

set(MINNOW_STANDARD_RENAME_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/rename_standard.cmake)

# minnow_rename_standard(NAME CORE_OBJECT OBJECT_TARGET HEADER DEPENDS...):
# the custom target NAME makes renamed copies of the objects of the object
# library OBJECT_TARGET in renamed/NAME/, with every name that any of them or
# the core object exports renamed minnow_NAME (so the standard objects' calls
# of malloc or write reach the renamed core), and writes renamed/HEADER
# declaring the renamed functions of minnow.h and inttypes.h. The renamed
# objects' paths are the target's MINNOW_RENAMED_OBJECTS property.
function(minnow_rename_standard name core_object object_target header)
  cmake_parse_arguments(RENAME "" "" "DEPENDS" ${ARGN})
  get_target_property(sources ${object_target} SOURCES)
  set(outputs "")
  foreach(source ${sources})
    get_filename_component(stem ${source} NAME_WE)
    list(APPEND outputs ${MINNOW_RENAMED_DIR}/${name}/${stem}.o)
  endforeach()
  list(JOIN outputs "|" output_list)
  add_custom_command(OUTPUT ${outputs} BYPRODUCTS ${MINNOW_RENAMED_DIR}/${header}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJCOPY=${CMAKE_OBJCOPY} -DCORE=${core_object}
            "-DINPUTS=$<JOIN:$<TARGET_OBJECTS:${object_target}>,|>" "-DOUTPUTS=${output_list}"
            -DHEADER=${MINNOW_RENAMED_DIR}/${header} -P ${MINNOW_STANDARD_RENAME_SCRIPT}
    DEPENDS ${core_object} $<TARGET_OBJECTS:${object_target}> ${MINNOW_STANDARD_RENAME_SCRIPT}
            ${RENAME_DEPENDS}
    COMMENT "Renaming the exports of the standard layer to minnow_*"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${outputs})
  add_dependencies(${name} ${object_target})
  set_target_properties(${name} PROPERTIES MINNOW_RENAMED_OBJECTS "${outputs}")
endfunction()

# minnow_link_standard(TARGET [OBJECTS renamed-target]): links the renamed
# standard layer into a hosted program that has the renamed core already
# (minnow_link_renamed).
function(minnow_link_standard target)
  cmake_parse_arguments(LINK "" "OBJECTS" "" ${ARGN})
  if(NOT LINK_OBJECTS)
    set(LINK_OBJECTS minnow_standard_renamed)
  endif()
  get_target_property(objects ${LINK_OBJECTS} MINNOW_RENAMED_OBJECTS)
  target_sources(${target} PRIVATE ${objects})
  set_source_files_properties(${objects} PROPERTIES GENERATED TRUE EXTERNAL_OBJECT TRUE)
  add_dependencies(${target} ${LINK_OBJECTS})
endfunction()
