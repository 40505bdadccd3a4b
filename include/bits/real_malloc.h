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
 * which the core's malloc keeps using beside them. Blocks are 16-byte
 * aligned; up to 1 KiB they come from 20 size classes, up to 256 KiB from a
 * coalescing heap, beyond that from a mapping each (unmapped on free, grown
 * by mremap). Not thread-safe.
 *
 * A program's usual heap faults are harmless to the allocator or end the
 * process. A small block's bookkeeping lies outside the blocks, so writing
 * past one spoils only the program's own bytes; every other header begins
 * with a check word drawn from a per-process secret, whose low byte is zero
 * (a string's NUL one byte past a block changes nothing), and freed blocks'
 * links are encoded with another. free and realloc take only a live block
 * of this allocator: any other pointer (on the stack, in the program's
 * data, a block of the core's malloc, a pointer into a block, a block freed
 * already, also one merged since with its neighbour) ends the process with
 * SIGABRT after "minnow: free(): invalid pointer 0x..." (or "double free of
 * a small block", "realloc(): ...") on standard error, and so does a header
 * found spoilt ("malloc(): corrupted free list at 0x..."). Only a second
 * free of a block whose place was handed out again, at the same address,
 * cannot be told from a free of the new block. glibc prints its messages
 * without the address, and lets some of these faults go (a second free of
 * a 20,000-byte block, realloc of a freed one) or crashes on others.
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
