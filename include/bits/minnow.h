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
 * freestanding, get minnow's own declarations. In standard mode
 * (MINNOW_STANDARD) the host's declarations are given the standard layer's
 * names (bits/standard_hosted.h, declared here, ahead of any host header
 * that reaches one of minnow's, as glibc's stdlib.h reaches sys/types.h), so
 * that a hosted C++ program gets the same standard functions as a C
 * program.
 */
#ifndef MINNOW_BITS_MINNOW_H
#define MINNOW_BITS_MINNOW_H
#pragma GCC system_header

#define __minnow__ 1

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
