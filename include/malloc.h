/* SPDX-License-Identifier: MIT */
/*
 * malloc.h: stdlib.h's allocation functions, and memalign and
 * malloc_usable_size of the real allocator (bits/real_malloc.h describes it).
 *
 * memalign is aligned_alloc (glibc 2.36's rules). malloc_usable_size(p)
 * is the number of bytes the block really has, at least the size asked for;
 * it is 0 for NULL, for a block freed and for any pointer that is no block
 * the real allocator handed out (the core's malloc keeps no sizes).
 * glibc's tuning interface (mallopt, mallinfo, malloc_trim, hooks) is
 * absent.
 */
#ifndef MINNOW_MALLOC_H
#define MINNOW_MALLOC_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<malloc.h>)
#define MINNOW_MALLOC_H_FROM_HOST 1
#include_next <malloc.h>
#endif
#endif
#endif

#ifndef MINNOW_MALLOC_H_FROM_HOST

#include <stddef.h>
#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif

void *memalign(size_t alignment, size_t size);
size_t malloc_usable_size(void *ptr);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_MALLOC_H_FROM_HOST */

#endif /* MINNOW_MALLOC_H */
