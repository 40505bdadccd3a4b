# SPDX-License-Identifier: MIT
# How minnow's own code is compiled: the library, the start-up code, the C++
# runtime, the demo and the freestanding test programs link minnow_codegen.
#
# The freestanding flags:
#  - no platform library, no exceptions, RTTI, unwind tables or stack protector;
#  - position-dependent code for a static link at a fixed address;
#  - integer registers only (so variadic functions never touch vector state);
#  - no builtins and no loop idiom or vector passes, so a byte loop stays a
#    byte loop instead of becoming a call of memset/memcpy/strlen or SIMD code;
#  - one section per function and data item, so that programs linked with
#    --gc-sections keep only what they call (the demo links the whole object).
set(MINNOW_CXX_FLAGS
  -ffreestanding -fno-builtin -nostdinc++
  -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-unwind-tables
  -fno-stack-protector -fno-stack-clash-protection -fcf-protection=none
  -fno-pic -fno-pie -mgeneral-regs-only -ffunction-sections -fdata-sections)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND MINNOW_CXX_FLAGS -fno-tree-loop-distribute-patterns -fno-tree-vectorize)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND MINNOW_CXX_FLAGS -fno-vectorize -fno-slp-vectorize)
endif()

add_library(minnow_codegen INTERFACE)
target_compile_options(minnow_codegen INTERFACE $<$<COMPILE_LANGUAGE:CXX>:${MINNOW_CXX_FLAGS}>)
target_include_directories(minnow_codegen INTERFACE ${PROJECT_SOURCE_DIR}/include)
# minnow's own code sees its headers as the exact core declares them, and
# carries no face of its own (bits/minnow.h): one library serves programs of
# both faces.
set(MINNOW_LIBRARY_DEFINITIONS MINNOW_CORE __MINNOW_LIBRARY_BUILD)
target_compile_definitions(minnow_codegen INTERFACE ${MINNOW_LIBRARY_DEFINITIONS})

# minnow_standard_codegen: how the standard layer (members of libminnow.a
# beside minnow.o: formatting, number parsing) is compiled. minnow_codegen's
# freestanding rules, except that floating point and vector code are
# allowed: the standard layer formats and parses doubles, and lets the
# compiler vectorise what it likes.
set(MINNOW_STANDARD_CXX_FLAGS ${MINNOW_CXX_FLAGS})
list(REMOVE_ITEM MINNOW_STANDARD_CXX_FLAGS -mgeneral-regs-only -fno-tree-loop-distribute-patterns
     -fno-tree-vectorize -fno-vectorize -fno-slp-vectorize)
add_library(minnow_standard_codegen INTERFACE)
target_compile_options(minnow_standard_codegen INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:${MINNOW_STANDARD_CXX_FLAGS}>)
target_include_directories(minnow_standard_codegen INTERFACE ${PROJECT_SOURCE_DIR}/include)
target_compile_definitions(minnow_standard_codegen INTERFACE ${MINNOW_LIBRARY_DEFINITIONS})

# A project that takes minnow in-tree and sets no build type would compile
# it without optimisation: minnow is then built as in a Release build.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  foreach(codegen minnow_codegen minnow_standard_codegen)
    target_compile_options(${codegen} INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-O2>)
  endforeach()
endif()
