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

# No folder of the host's is searched when a program links: a -l that minnow
# does not have fails, rather than linking the host's library of that name,
# built for glibc. The compiler's own folder stays (libgcc lives there).
#  - gcc: a specs file whose -L list is the compiler's own folder only (the
#    folder in which gcc finds its start files first), instead of every
#    folder it knows (the host's /usr/lib/x86_64-linux-gnu among them).
#  - clang: a system root that does not exist, at link time only; clang finds
#    its GCC installation, and libgcc in it, beside its own binary.
# The wrappers look every -l up themselves (cmake/minnow-wrapper.in).
# The names of both are minnowUsage.cmake's (the installed package needs them).
file(WRITE ${MINNOW_SYSTEM_LIBRARY_DIR}/${MINNOW_GCC_SPECS} "*link_libgcc:\n-L%:find-file(.)\n\n")
