/* SPDX-License-Identifier: MIT */
/*
 * bits/real_malloc.h: the real allocator, declared by stdlib.h. Members of
 * libminnow.a outside minnow.o, linked only into programs that call them.
 *
 * __minnow_malloc, __minnow_free, __minnow_calloc and __minnow_realloc are
 * an allocator that reuses freed memory and gives it back to the kernel; a
 * program in standard mode (the default face) calls them as malloc, free, calloc
 * and realloc (stdlib.h). They behave as glibc's: malloc(0) is a unique
 * block, free(NULL) does nothing, realloc(p, 0) frees p and returns NULL,
 * failures return NULL with errno ENOMEM (calloc's count * size overflowing
 * too). Their memory comes from mmap only, never from the program break,
 * which the core's malloc keeps using beside them. free leaves a pointer
 * alone when it lies outside every mapping the allocator made (a block of
 * the core's malloc, as strdup, realpath or getline hand out in the exact
 * core); realloc copies such a block as the core's realloc does, new size
 * bytes. Blocks are 16-byte aligned; up to 1 KiB they come from 20 size
 * classes, up to 256 KiB from a coalescing heap, beyond that from a mapping
 * each (unmapped on free, grown by mremap). Freeing a small block twice ends
 * the process with SIGABRT after a message on standard error. Not
 * thread-safe.
 *
 * aligned_alloc, posix_memalign (here) and memalign (malloc.h) take their
 * blocks from the real allocator alone, whatever the mode: free them with
 * __minnow_free (plain free in standard mode). aligned_alloc is memalign, as
 * in glibc 2.36: an alignment of 16 or less gives malloc's block, any other
 * is rounded up to a power of two, and above 2^63 it fails with EINVAL.
 * posix_memalign returns EINVAL, errno untouched, unless the alignment is a
 * power-of-two multiple of sizeof(void *).
 */
#ifndef MINNOW_BITS_REAL_MALLOC_H
#define MINNOW_BITS_REAL_MALLOC_H
#pragma GCC system_header

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void *__minnow_malloc(size_t size);
void __minnow_free(void *ptr);
void *__minnow_calloc(size_t count, size_t size);
void *__minnow_realloc(void *ptr, size_t size);

void *aligned_alloc(size_t alignment, size_t size);
int posix_memalign(void **result, size_t alignment, size_t size);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_REAL_MALLOC_H */
