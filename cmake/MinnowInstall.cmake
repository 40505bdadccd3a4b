# SPDX-License-Identifier: MIT
# Installation: a relocatable tree with the header, minnow.o, libminnow.a, the
# start-up object, a CMake package with a version file, pkg-config files and
# the compiler wrappers. Every file finds the others relative to itself.
include(CMakePackageConfigHelpers)

# The headers go to a folder of their own, which only minnow's ways in
# (wrappers, pkg-config, the CMake package) search: installed into
# /usr/local, minnow's stdio.h must never shadow the system's for every
# other program on the machine.
set(MINNOW_INSTALL_INCLUDEDIR include/minnow)

list(JOIN MINNOW_USER_COMPILE_FLAGS " " USER_COMPILE_FLAGS)
list(JOIN MINNOW_USER_CXX_FLAGS " " USER_CXX_FLAGS)
list(JOIN MINNOW_USER_LINK_FLAGS " " USER_LINK_FLAGS)
list(JOIN MINNOW_USER_START_FLAGS " " USER_START_FLAGS)
set(USER_SUPPORT_LIBRARY ${MINNOW_USER_SUPPORT_LIBRARY})

set(generated ${PROJECT_BINARY_DIR}/install)
configure_file(${CMAKE_CURRENT_LIST_DIR}/minnowConfig.cmake.in ${generated}/minnowConfig.cmake @ONLY)
write_basic_package_version_file(${generated}/minnowConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)

# One pkg-config module and one wrapper per language: minnow and minnow-cc
# for C, minnow-c++ for C++. Their include flags come from the folder lists
# of minnowUsage.cmake, as the CMake package's do.
function(minnow_include_flags language root out)
  set(flags "")
  foreach(subdir ${MINNOW_USER_${language}_INCLUDE_SUBDIRS})
    set(dir "${root}/${subdir}")
    string(REGEX REPLACE "/\\.$" "" dir "${dir}")
    string(APPEND flags " -I${dir}")
  endforeach()
  string(STRIP "${flags}" flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

# minnow_c_flags(ROOT OUT): the C flag that hides the host's headers, for the
# compiler family minnow is built with, with ROOT as minnow's include folder.
function(minnow_c_flags root out)
  set(family GNU)
  if(CMAKE_C_COMPILER_ID MATCHES "Clang")
    set(family Clang)
  endif()
  list(JOIN MINNOW_USER_C_FLAGS_${family} " " flags)
  string(REPLACE "@NO_HOST_HEADERS@" "${root}/${MINNOW_NO_HOST_HEADERS_SUBDIR}" flags "${flags}")
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

# pkg-config's C flags are those of the compiler family minnow is built with.
set(PC_NAME minnow)
set(PC_DESCRIPTION "C programs")
minnow_include_flags(C "\${includedir}" includes_c)
minnow_c_flags("\${includedir}" c_flags)
set(PC_CFLAGS "${c_flags} ${includes_c} ${USER_COMPILE_FLAGS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/minnow.pc.in ${generated}/minnow.pc @ONLY)
set(PC_NAME minnow-c++)
set(PC_DESCRIPTION "C++ programs")
minnow_include_flags(CXX "\${includedir}" includes)
set(PC_CFLAGS "${includes} ${USER_COMPILE_FLAGS} ${USER_CXX_FLAGS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/minnow.pc.in ${generated}/minnow-c++.pc @ONLY)
# minnow-standard and minnow-standard-c++: the same in standard mode.
set(PC_NAME minnow-standard)
set(PC_DESCRIPTION "C programs in standard mode")
set(PC_CFLAGS "${MINNOW_STANDARD_FLAG} ${c_flags} ${includes_c} ${USER_COMPILE_FLAGS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/minnow.pc.in ${generated}/minnow-standard.pc @ONLY)
set(PC_NAME minnow-standard-c++)
set(PC_DESCRIPTION "C++ programs in standard mode")
set(PC_CFLAGS "${MINNOW_STANDARD_FLAG} ${includes} ${USER_COMPILE_FLAGS} ${USER_CXX_FLAGS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/minnow.pc.in ${generated}/minnow-standard-c++.pc @ONLY)

# Each wrapper knows both languages' flags and picks them by its sources;
# the C flag that hides the host's headers it picks by the compiler it runs.
minnow_include_flags(C "\"$prefix/${MINNOW_INSTALL_INCLUDEDIR}\"" includes)
foreach(family GNU Clang)
  list(JOIN MINNOW_USER_C_FLAGS_${family} " " hide)
  string(REPLACE "@NO_HOST_HEADERS@"
         "\"$prefix/${MINNOW_INSTALL_INCLUDEDIR}/${MINNOW_NO_HOST_HEADERS_SUBDIR}\"" hide "${hide}")
  set(WRAPPER_C_FLAGS_${family} "${hide} ${includes} ${USER_COMPILE_FLAGS}")
endforeach()
minnow_include_flags(CXX "\"$prefix/${MINNOW_INSTALL_INCLUDEDIR}\"" includes)
set(WRAPPER_CXX_FLAGS "${includes} ${USER_COMPILE_FLAGS} ${USER_CXX_FLAGS}")
set(WRAPPER_STANDARD_FLAG ${MINNOW_STANDARD_FLAG})
get_filename_component(WRAPPED_COMPILER ${CMAKE_C_COMPILER} NAME)
set(WRAPPER_ENV MINNOW_CC)
set(WRAPPER_LANGUAGE c)
configure_file(${CMAKE_CURRENT_LIST_DIR}/minnow-wrapper.in ${generated}/minnow-cc @ONLY)
get_filename_component(WRAPPED_COMPILER ${CMAKE_CXX_COMPILER} NAME)
set(WRAPPER_ENV MINNOW_CXX)
set(WRAPPER_LANGUAGE c++)
configure_file(${CMAKE_CURRENT_LIST_DIR}/minnow-wrapper.in ${generated}/minnow-c++ @ONLY)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${MINNOW_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")
install(FILES ${MINNOW_OBJECT_FILE} DESTINATION lib)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MINNOW_USER_LAYOUT_SCRIPT} DESTINATION lib)
install(FILES $<TARGET_OBJECTS:minnow_start> DESTINATION lib RENAME minnow_start.o)
install(TARGETS minnow_archive ARCHIVE DESTINATION lib)
install(FILES ${generated}/minnowConfig.cmake ${generated}/minnowConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/minnowUsage.cmake
        DESTINATION lib/cmake/minnow)
install(FILES ${generated}/minnow.pc ${generated}/minnow-c++.pc ${generated}/minnow-standard.pc
              ${generated}/minnow-standard-c++.pc DESTINATION lib/pkgconfig)
install(PROGRAMS ${generated}/minnow-cc ${generated}/minnow-c++ DESTINATION bin)
