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
# minnow and minnow-c++ build in standard mode, the headers' default;
# minnow-core and minnow-core-c++ in the exact core, without the compiler's
# builtins; minnow-standard and minnow-standard-c++ name standard mode by its
# older name.
minnow_include_flags(C "\${includedir}" includes_c)
minnow_c_flags("\${includedir}" c_flags)
minnow_include_flags(CXX "\${includedir}" includes_cxx)
set(PC_C_FLAGS "${c_flags} ${includes_c} ${USER_COMPILE_FLAGS}")
set(PC_CXX_FLAGS "${includes_cxx} ${USER_COMPILE_FLAGS} ${USER_CXX_FLAGS}")
list(JOIN MINNOW_CORE_COMPILE_FLAGS " " CORE_COMPILE_FLAGS)
set(core_face "${MINNOW_CORE_FLAG} ${CORE_COMPILE_FLAGS}")
set(MINNOW_PKGCONFIG_MODULES "")
foreach(module
    "minnow||C programs" "minnow-c++||C++ programs"
    "minnow-core|${core_face}|C programs in the exact core"
    "minnow-core-c++|${core_face}|C++ programs in the exact core"
    "minnow-standard|${MINNOW_STANDARD_FLAG}|C programs in standard mode"
    "minnow-standard-c++|${MINNOW_STANDARD_FLAG}|C++ programs in standard mode")
  string(REPLACE "|" ";" module "${module}")
  list(GET module 0 PC_NAME)
  list(GET module 1 face)
  list(GET module 2 PC_DESCRIPTION)
  if(PC_NAME MATCHES "c\\+\\+$")
    set(PC_CFLAGS "${PC_CXX_FLAGS}")
  else()
    set(PC_CFLAGS "${PC_C_FLAGS}")
  endif()
  if(face)
    set(PC_CFLAGS "${face} ${PC_CFLAGS}")
  endif()
  # No host folder searched at link time (MinnowSystemLibraries.cmake). A
  # system root that does not exist would hide the host's C headers from
  # the C++ library's when clang compiles and links in one command, so
  # clang's C++ modules go without it: there minnow's lib/, searched first,
  # only makes -lm and the others minnow's.
  set(PC_NO_HOST "")
  if(CMAKE_C_COMPILER_ID MATCHES "Clang")
    if(NOT PC_NAME MATCHES "c\\+\\+$")
      set(PC_NO_HOST "--sysroot=\${libdir}/${MINNOW_NO_HOST_LIBRARIES_SUBDIR}")
    endif()
  else()
    set(PC_NO_HOST "-specs=\${libdir}/${MINNOW_GCC_SPECS}")
  endif()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/minnow.pc.in ${generated}/${PC_NAME}.pc @ONLY)
  list(APPEND MINNOW_PKGCONFIG_MODULES ${generated}/${PC_NAME}.pc)
endforeach()

# Each wrapper knows both languages' flags and picks them by its sources;
# the C flag that hides the host's headers it picks by the compiler it runs.
minnow_include_flags(C "\"$prefix/${MINNOW_INSTALL_INCLUDEDIR}\"" includes)
set(WRAPPER_C_FLAGS "${includes} ${USER_COMPILE_FLAGS}")
foreach(family GNU Clang)
  list(JOIN MINNOW_USER_C_FLAGS_${family} " " hide)
  string(REPLACE "@NO_HOST_HEADERS@"
         "\"$prefix/${MINNOW_INSTALL_INCLUDEDIR}/${MINNOW_NO_HOST_HEADERS_SUBDIR}\"" hide "${hide}")
  set(WRAPPER_HIDE_${family} "${hide}")
endforeach()
minnow_include_flags(CXX "\"$prefix/${MINNOW_INSTALL_INCLUDEDIR}\"" includes)
set(WRAPPER_CXX_FLAGS "${includes} ${USER_COMPILE_FLAGS} ${USER_CXX_FLAGS}")
set(WRAPPER_STANDARD_FLAG ${MINNOW_STANDARD_FLAG})
set(WRAPPER_CORE_FLAG ${MINNOW_CORE_FLAG})
set(WRAPPER_CORE_COMPILE_FLAGS ${CORE_COMPILE_FLAGS})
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
install(FILES ${MINNOW_PKGCONFIG_MODULES} DESTINATION lib/pkgconfig)
# The libraries a C build names beside the C library, each an empty archive
# (libminnow.a holds all of it), so that -lm, -lpthread, ... find minnow's.
install(FILES ${MINNOW_SYSTEM_LIBRARY_STUBS} ${MINNOW_SYSTEM_LIBRARY_DIR}/${MINNOW_GCC_SPECS}
        DESTINATION lib)
# minnow's licence and the notices of what libminnow.a carries.
get_property(MINNOW_THIRD_PARTY_NOTICES GLOBAL PROPERTY MINNOW_THIRD_PARTY_NOTICES)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${MINNOW_THIRD_PARTY_NOTICES} DESTINATION share/doc/minnow)
install(PROGRAMS ${generated}/minnow-cc ${generated}/minnow-c++ DESTINATION bin)
