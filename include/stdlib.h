/* SPDX-License-Identifier: MIT */
/*
 * stdlib.h: minnow's heap, and exit.
 *
 * Standard mode (the default face, without MINNOW_CORE) gets the real
 * allocator of bits/real_malloc.h under the names malloc, free, calloc and
 * realloc (its declarations here carry the names __minnow_malloc,
 * __minnow_free, __minnow_calloc and __minnow_realloc as asm labels), which
 * reuses freed memory and gives it back to the kernel. aligned_alloc and
 * posix_memalign are declared in either mode and always take their blocks
 * from the real allocator. In the exact core (MINNOW_CORE), malloc, free,
 * calloc and realloc are the core's, as follows.
 *
 * The core's heap is a bump allocator on the program break. Each allocating call
 * makes one brk request (the first call two: a query and the request).
 * Blocks are rounded up to 16 bytes, carry no header and lie end to end;
 * alignment follows the kernel's initial break. NULL is the only failure
 * result; a failed request changes nothing.
 *
 * free does nothing: memory is never given back or reused.
 * realloc(NULL, n) is malloc(n). realloc(p, 0) returns NULL and changes
 * nothing (p stays valid). Otherwise realloc always takes a new block and
 * copies n bytes, the NEW size, from p, because block sizes are not
 * recorded: when growing, the bytes copied past the old block's end are
 * whatever follows it in the heap. The old block stays valid.
 * calloc zeroes exactly count * size bytes.
 *
 * Requests whose size arithmetic does not fit 64 bits (n + 15, the new
 * break address, or count * size overflowing) return NULL without any brk
 * request beyond the first call's query, so they can never be granted a
 * block smaller than asked for.
 *
 * strtol, strtoul, strtoll, strtoull, atoi, atol, atoll, strtod, strtof,
 * strtold and atof belong to the standard layer (bits/numbers.h); so do
 * abs, div, rand, qsort, bsearch, the environment, atexit, abort, mkstemp,
 * realpath and system (bits/stdlib_standard.h).
 */
#ifndef MINNOW_STDLIB_H
#define MINNOW_STDLIB_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<stdlib.h>)
#define MINNOW_STDLIB_H_FROM_HOST 1
#include_next <stdlib.h>
#endif
#endif
#endif

#ifndef MINNOW_STDLIB_H_FROM_HOST

#include <stddef.h>

/* glibc's value: rand and random give 31 bits. */
#define RAND_MAX 2147483647

#include "bits/numbers.h"
#include "bits/stdlib_standard.h"
#include "bits/real_malloc.h"

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1

#ifdef __cplusplus
extern "C" {
#endif

#ifdef MINNOW_STANDARD
void *malloc(size_t size) __asm__("__minnow_malloc");
void free(void *ptr) __asm__("__minnow_free");
void *realloc(void *ptr, size_t size) __asm__("__minnow_realloc");
void *calloc(size_t count, size_t size) __asm__("__minnow_calloc");
#else
void *malloc(size_t size);
void free(void *ptr);
void *realloc(void *ptr, size_t size);
void *calloc(size_t count, size_t size);
#endif

/* Ends the process through the plain exit system call (60) with the low
 * 8 bits of status as its exit code. Nothing runs first: no atexit handlers,
 * no destructors of C++ globals, nothing flushed. In standard mode, exit is
 * C's: it runs what returning from main runs (the atexit handlers and C++
 * destructors, last registered first, then .fini_array), writes out every
 * stream's pending output, then ends the process. */
#if defined(MINNOW_STANDARD) && defined(__cplusplus)
[[noreturn]] void exit(int status) __asm__("__minnow_exit");
#elif defined(MINNOW_STANDARD)
_Noreturn void exit(int status) __asm__("__minnow_exit");
#elif defined(__cplusplus)
[[noreturn]] void exit(int status);
#else
_Noreturn void exit(int status);
#endif

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_STDLIB_H_FROM_HOST */

#endif /* MINNOW_STDLIB_H */
