/* SPDX-License-Identifier: MIT */
/*
 * bits/minnow.h: what every one of minnow's headers shares.
 *
 * __minnow__ tells portable code that it is built on minnow, as
 * __dietlibc__ and NOLIBC do for those libraries.
 *
 * MINNOW_HOSTED_CXX marks C++ compiled as a hosted program: there the C++
 * library's own headers (<cstdio>, <string>, <algorithm>, ...) stand on the
 * host's C headers and expect every declaration exactly as those give it.
 * Each of minnow's standard headers then passes the host's header of the
 * same name through instead of declaring its own part, so the two never
 * disagree; the program still links against minnow, whose functions have
 * the standard names and calling conventions. C programs, and C++ compiled
 * freestanding, get minnow's own declarations. In standard mode (the
 * default face) the host's declarations are given the standard layer's
 * names (bits/standard_hosted.h, declared here, ahead of any host header
 * that reaches one of minnow's, as glibc's stdlib.h reaches sys/types.h), so
 * that a hosted C++ program gets the same standard functions as a C
 * program.
 *
 * Which face a file is compiled in is told below: standard mode unless
 * MINNOW_CORE is defined.
 */
#ifndef MINNOW_BITS_MINNOW_H
#define MINNOW_BITS_MINNOW_H
#pragma GCC system_header

#define __minnow__ 1

/* The face a file is compiled in. Standard mode (ISO C and POSIX: complete
 * printf, buffered stdout, -1 and errno, the real allocator, an exit that
 * flushes) is the default; the exact core is chosen by name, MINNOW_CORE.
 * MINNOW_STANDARD, the switch's older spelling, still names standard mode. */
#if defined(MINNOW_CORE) && defined(MINNOW_STANDARD)
#error "minnow: MINNOW_CORE (the exact core) and MINNOW_STANDARD (standard mode) name two faces; compile each file in one"
#endif
#if !defined(MINNOW_CORE) && !defined(MINNOW_STANDARD)
#define MINNOW_STANDARD 1
#endif

/* Every file of a program is compiled in the same face: the two give the
 * same names different meanings (printf, exit, open, malloc) and would
 * share one stdout out of order. Each file defines one symbol, in a group
 * of its face's own: files of one face keep one copy, files of both give
 * the linker two definitions, and it stops, naming the symbol below and,
 * in the sections .minnow.face.core and .minnow.face.standard, which file
 * is in which face. The sections are empty: nothing reaches the program.
 * minnow's own objects are compiled with __MINNOW_LIBRARY_BUILD and carry
 * no face, since the library serves both. */
#ifndef __MINNOW_LIBRARY_BUILD
#define __MINNOW_FACE_CLASH \
  "\"minnow: files compiled in standard mode and files compiled in the exact core (MINNOW_CORE) are linked together: compile every file in one face\""
#ifdef MINNOW_STANDARD
#define __MINNOW_FACE "standard"
#else
#define __MINNOW_FACE "core"
#endif
__asm__(".pushsection .minnow.face." __MINNOW_FACE ",\"G\",@progbits,minnow.face." __MINNOW_FACE
        ",comdat\n.globl " __MINNOW_FACE_CLASH "\n" __MINNOW_FACE_CLASH ":\n.popsection");
#undef __MINNOW_FACE
#undef __MINNOW_FACE_CLASH
#endif

#if defined(__cplusplus) && __STDC_HOSTED__
#define MINNOW_HOSTED_CXX 1
#endif

/* Standard mode: the real allocator serves every allocation the library
 * makes (C++'s new and delete, strdup, streams, ...), not only the
 * program's own malloc calls. Naming it links it; the parts nothing calls
 * are dropped with the program's unused sections. */
#ifdef MINNOW_STANDARD
__asm__(".globl __minnow_malloc");
#ifdef MINNOW_HOSTED_CXX
#include "standard_hosted.h"
#endif
#endif

#endif /* MINNOW_BITS_MINNOW_H */
