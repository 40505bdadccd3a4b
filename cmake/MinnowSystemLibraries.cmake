# SPDX-License-Identifier: MIT
# The libraries a C build names beside the C library: makefiles, configure
# scripts and CMake projects link with -lm, -lpthread, -lrt, -ldl and the
# rest, as on glibc and musl. libminnow.a holds all of it, so each is an empty
# archive in a folder of minnow's (the install's lib/), which every way in
# searches first: the name resolves to minnow, never to the host's library
# of that name.
set(MINNOW_SYSTEM_LIBRARIES c m pthread rt dl util resolv crypt xnet)
set(MINNOW_SYSTEM_LIBRARY_DIR ${PROJECT_BINARY_DIR}/system-libraries)
set(MINNOW_SYSTEM_LIBRARY_STUBS "")
foreach(name ${MINNOW_SYSTEM_LIBRARIES})
  set(stub ${MINNOW_SYSTEM_LIBRARY_DIR}/lib${name}.a)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "!<arch>\n")
  endif()
  list(APPEND MINNOW_SYSTEM_LIBRARY_STUBS ${stub})
endforeach()
