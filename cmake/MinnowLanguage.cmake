# SPDX-License-Identifier: MIT
# The language level and the optimisation of each build type, for minnow's
# own code, its programs and its tests. Set here and nowhere else.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-Oz")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Jump threading, if-conversion, the dominator optimisations (which copy
  # blocks to thread jumps through them) and loop-invariant motion trade
  # code size for fewer branches and loads: a size build wants neither (the
  # standard-mode printf hello is 64 bytes smaller without the last two);
  # gcc's own alignment of data items of 32 bytes and more (for vector
  # loads) only pads the program file: they keep the ABI's.
  string(APPEND CMAKE_CXX_FLAGS_MINSIZEREL
    " -fno-thread-jumps -fno-if-conversion -fno-tree-dominator-opts -fno-tree-loop-im"
    " -malign-data=abi")
endif()
