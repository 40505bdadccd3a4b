# SPDX-License-Identifier: MIT
# What a user's C or C++ program needs to be a static program on minnow.
# The in-tree target minnow::minnow, the installed CMake package, the
# pkg-config files and the compiler wrappers are all made from these lists,
# so every way of using minnow builds programs the same way.
#
# Users' code keeps its vector registers, its own optimisations and, in
# standard mode, the compiler's builtins; it only must not call what minnow
# lacks (stack protector, exception, RTTI and guard-variable support), must
# not be position independent, and gets one section per function and data
# item so that the link can drop whatever the program does not use.
#
# With the builtins, the compiler makes memcpy(&v, p, 8) one load and
# strlen("abc") the constant 3, expands small memset and memcmp calls and
# strcmp against a short literal in place, inlines sqrt with gcc (calling it
# still for a negative argument, which sets errno: -fmath-errno stays the
# default), may drop a malloc whose block nothing uses, and rewrites calls
# into cheaper ones of the same effect, as on glibc: printf("x\n") and
# printf("%s\n", s) into puts, printf("c") into putchar, fprintf(f, "text")
# into fwrite, fprintf(f, "%s", s) into fputs, sprintf(d, "%s", s) into
# strcpy, malloc and a memset of zeros into calloc, sin and cos of one
# argument into sincos.
# Standard mode's headers give printf, sprintf, puts, putchar, malloc, calloc,
# realloc, free and strchr the standard layer's names as asm labels: gcc
# calls a function it brings in under the label of that function's
# declaration (printf("x\n") calls __minnow_puts, never the core's puts), and
# clang leaves a call of a labelled function as written. What else they call
# (fwrite, fputs, fputc, strcpy, stpcpy, memcpy, strlen, sincos, sqrt, ...)
# has one definition, which both faces share; clang's strchr for strstr or
# strpbrk of one byte is the core's, which finds any byte but the
# terminator as standard mode's does (clang folds strchr(s, 0) to
# s + strlen(s) itself). clang turns memcmp(a, b, n) == 0 into a call of
# bcmp, which minnow does not define: -fno-builtin-bcmp keeps it memcmp (gcc
# never calls bcmp of its own, and takes the flag). A program's own
# -fno-builtin (or -fno-builtin-NAME) holds: no flag here turns one back on.
set(MINNOW_USER_COMPILE_FLAGS
  -fno-builtin-bcmp -fno-stack-protector -fno-pie -fno-exceptions
  -fno-asynchronous-unwind-tables -ffunction-sections -fdata-sections)
# C programs see minnow's headers and the compiler's own (float.h,
# stdatomic.h, immintrin.h, cpuid.h, ...), and nothing of the host's C
# library: its headers are out of reach (#include <sys/socket.h> fails at compile
# time), and minnow's freestanding/ folder supplies stddef.h, stdint.h,
# stdarg.h, limits.h and stdbool.h ahead of the compiler's. gcc is given a
# header root that does not exist (-isysroot), clang is told to leave the
# system folders out (-nostdlibinc); each keeps its own folder. The flag
# depends on the compiler, so it is given by compiler family:
# MINNOW_USER_C_FLAGS_<GNU|Clang>, where @NO_HOST_HEADERS@ stands for a
# folder under minnow's include folder that does not exist.
set(MINNOW_USER_C_FLAGS_GNU -isysroot@NO_HOST_HEADERS@)
set(MINNOW_USER_C_FLAGS_Clang -nostdlibinc)
set(MINNOW_NO_HOST_HEADERS_SUBDIR no-host-headers)
# C++ programs keep the compiler's headers and the header-only parts of the
# C++ library, which stand on the host's C headers; minnow's own headers come
# first and pass the host's through (see bits/minnow.h).
# The folders, under minnow's include folder, that each language searches:
# C also gets the freestanding headers. Every way in builds its include
# flags from these two lists.
set(MINNOW_USER_C_INCLUDE_SUBDIRS . freestanding)
set(MINNOW_USER_CXX_INCLUDE_SUBDIRS .)
# The host's C headers may put inline bodies in place of a call when the
# compiler optimises (putchar becomes putc on the host's stdout): with
# __NO_INLINE__ they declare the functions only, so every call reaches
# minnow's function of that name; the host's fortified wrappers stay off too.
set(MINNOW_USER_CXX_FLAGS -fno-rtti -fno-threadsafe-statics -D__NO_INLINE__ -U_FORTIFY_SOURCE)
# A static program at a fixed address, with no interpreter, no platform start
# files or libraries, a non-executable stack, unused sections dropped and no
# page padding between code and data (-z noseparate-code keeps the headers,
# code and read-only data in one read-only, executable segment; -z norelro
# leaves out the read-only-after-start segment, which only a dynamic loader
# or a C library's start-up code would protect, and minnow's does not: it
# would only pad a program with constructors or destructors to a page).
set(MINNOW_USER_LINK_FLAGS
  -static -nostdlib -Wl,-z,noexecstack -Wl,--gc-sections -Wl,-z,noseparate-code
  -Wl,-z,norelro -Wl,--build-id=none)
# The layout of the program's file (cmake/minnow.ld, installed as
# lib/minnow.ld): code and read-only data in one section, the start-up
# tables with them, data and zeroed data in the other segment; about 170
# bytes less than ld's own layout for a small program. Given as ld's default
# script (-Wl,-dT,<folder>/<name>), which a linker script of the program's
# own (-T) replaces, and which a flag list given twice (pkg-config's Libs
# in two places) may name twice.
set(MINNOW_USER_LAYOUT_SCRIPT minnow.ld)
set(MINNOW_USER_LAYOUT_OPTION -Wl,-dT,)  # followed by the script's path
# Pulls minnow's start-up code out of libminnow.a. A program that defines its
# own _start is linked before the archive, so the start-up code stays out.
set(MINNOW_USER_START_FLAGS -Wl,-u,_start)
# After libminnow.a: the compiler's support library, for the helper calls the
# compiler itself emits.
set(MINNOW_USER_SUPPORT_LIBRARY gcc)

# The two faces. Standard mode (ISO C and POSIX everywhere: complete printf,
# buffered stdout, -1 and errno, the real allocator, an exit that flushes) is
# what minnow's headers give when no face is named, so every way in gives it
# by default: minnow::minnow, the pkg-config modules minnow and minnow-c++,
# the wrappers as they are. The exact core is chosen by name: the target
# minnow::core, the modules minnow-core and minnow-core-c++, the wrappers'
# option --minnow-core. The standard switch's older spellings
# (minnow::standard, minnow-standard, --minnow-standard) still name standard
# mode.
set(MINNOW_CORE_FLAG -DMINNOW_CORE)
set(MINNOW_STANDARD_FLAG -DMINNOW_STANDARD)
# The exact core's programs are compiled without the compiler's builtins:
# what the core's headers document is each call as written (printf("text\n")
# makes five one-byte writes, where the puts gcc and clang would turn it into
# makes two; sprintf(d, "%s", s) is the core's sprintf, not strcpy). Every
# way that names the core adds these flags beside MINNOW_CORE: minnow::core,
# the modules minnow-core and minnow-core-c++, the wrappers' --minnow-core
# and a -DMINNOW_CORE given to the wrappers. A compiler command that defines
# MINNOW_CORE itself gives -fno-builtin itself.
set(MINNOW_CORE_COMPILE_FLAGS -fno-builtin)

# minnow_set_face_requirements(TARGET BASE FLAGS...): makes TARGET the
# interface target BASE compiled with the face's FLAGS (its switch, and for
# the core MINNOW_CORE_COMPILE_FLAGS).
function(minnow_set_face_requirements target base)
  set_target_properties(${target} PROPERTIES
    INTERFACE_COMPILE_OPTIONS "${ARGN}"
    INTERFACE_LINK_LIBRARIES "${base}")
endfunction()

# What keeps the host's library folders out of a link, in the folder of
# minnow's own libraries (MinnowSystemLibraries.cmake): gcc's specs file, and
# the system root, which does not exist, that clang's links are given.
set(MINNOW_GCC_SPECS minnow-gcc.specs)
set(MINNOW_NO_HOST_LIBRARIES_SUBDIR no-host-libraries)

# minnow_set_usage_requirements(TARGET INCLUDE_DIR ARCHIVE LAYOUT LIBRARY_DIR):
# gives an interface target the usage requirements of a program on minnow,
# LAYOUT being the path of the layout script and LIBRARY_DIR the folder of
# the empty archives that -lm, -lpthread, ... find (MinnowSystemLibraries).
function(minnow_set_usage_requirements target include_dir archive layout library_dir)
  set(language_flags "")
  set(include_dirs "")
  foreach(family GNU Clang)
    string(REPLACE "@NO_HOST_HEADERS@" "${include_dir}/${MINNOW_NO_HOST_HEADERS_SUBDIR}" flags
           "${MINNOW_USER_C_FLAGS_${family}}")
    foreach(flag ${flags})
      list(APPEND language_flags
           "$<$<AND:$<COMPILE_LANGUAGE:C>,$<C_COMPILER_ID:${family}>>:${flag}>")
    endforeach()
  endforeach()
  foreach(flag ${MINNOW_USER_CXX_FLAGS})
    list(APPEND language_flags "$<$<COMPILE_LANGUAGE:CXX>:${flag}>")
  endforeach()
  foreach(language C CXX)
    foreach(subdir ${MINNOW_USER_${language}_INCLUDE_SUBDIRS})
      set(dir "${include_dir}/${subdir}")
      string(REGEX REPLACE "/\\.$" "" dir "${dir}")
      list(APPEND include_dirs "$<$<COMPILE_LANGUAGE:${language}>:${dir}>")
    endforeach()
  endforeach()
  # No host folder searched at link time (MinnowSystemLibraries.cmake).
  set(no_host "")
  foreach(family GNU Clang)
    set(option -specs=${library_dir}/${MINNOW_GCC_SPECS})
    if(family STREQUAL "Clang")
      set(option --sysroot=${library_dir}/${MINNOW_NO_HOST_LIBRARIES_SUBDIR})
    endif()
    list(APPEND no_host
      "$<$<OR:$<LINK_LANG_AND_ID:C,${family}>,$<LINK_LANG_AND_ID:CXX,${family}>>:${option}>")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${include_dirs}"
    INTERFACE_COMPILE_OPTIONS "${MINNOW_USER_COMPILE_FLAGS};${language_flags}"
    INTERFACE_LINK_OPTIONS "${MINNOW_USER_LINK_FLAGS};${MINNOW_USER_LAYOUT_OPTION}${layout};${MINNOW_USER_START_FLAGS};-L${library_dir};${no_host}"
    INTERFACE_LINK_DEPENDS "${layout}"
    INTERFACE_LINK_LIBRARIES "${archive};${MINNOW_USER_SUPPORT_LIBRARY}")
endfunction()
