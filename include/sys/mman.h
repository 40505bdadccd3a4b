/* SPDX-License-Identifier: MIT */
/*
 * sys/mman.h: memory mappings (mmap, munmap, mprotect, madvise, mremap)
 * with Linux's x86-64 PROT_*, MAP_*, MADV_* and MREMAP_* values.
 *
 * Each is the system call of its name. mmap fails with EINVAL, before any
 * system call, when the offset is not a multiple of the page size (4096),
 * as glibc's does; it returns MAP_FAILED on failure. mremap takes a fifth
 * argument, the new address, only when the flags hold MREMAP_FIXED, as
 * glibc reads it. Failures give -1 (MAP_FAILED for mmap and mremap) and
 * errno. posix_madvise, msync and the mlock family are not provided.
 * mmap64, with _LARGEFILE64_SOURCE or _GNU_SOURCE as in glibc, is mmap.
 */
#ifndef MINNOW_SYS_MMAN_H
#define MINNOW_SYS_MMAN_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/mman.h>)
#define MINNOW_SYS_MMAN_H_FROM_HOST 1
#include_next <sys/mman.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_MMAN_H_FROM_HOST

#include <sys/types.h>

#define PROT_NONE 0x0
#define PROT_READ 0x1
#define PROT_WRITE 0x2
#define PROT_EXEC 0x4
#define PROT_GROWSDOWN 0x01000000
#define PROT_GROWSUP 0x02000000

#define MAP_SHARED 0x01
#define MAP_PRIVATE 0x02
#define MAP_SHARED_VALIDATE 0x03
#define MAP_TYPE 0x0f
#define MAP_FIXED 0x10
#define MAP_FILE 0
#define MAP_ANONYMOUS 0x20
#define MAP_ANON MAP_ANONYMOUS
#define MAP_32BIT 0x40
#define MAP_GROWSDOWN 0x00100
#define MAP_DENYWRITE 0x00800
#define MAP_EXECUTABLE 0x01000
#define MAP_LOCKED 0x02000
#define MAP_NORESERVE 0x04000
#define MAP_POPULATE 0x08000
#define MAP_NONBLOCK 0x10000
#define MAP_STACK 0x20000
#define MAP_HUGETLB 0x40000
#define MAP_SYNC 0x80000
#define MAP_FIXED_NOREPLACE 0x100000
#define MAP_HUGE_SHIFT 26
#define MAP_HUGE_MASK 0x3f
#define MAP_FAILED ((void *)-1)

#define MADV_NORMAL 0
#define MADV_RANDOM 1
#define MADV_SEQUENTIAL 2
#define MADV_WILLNEED 3
#define MADV_DONTNEED 4
#define MADV_FREE 8
#define MADV_REMOVE 9
#define MADV_DONTFORK 10
#define MADV_DOFORK 11
#define MADV_MERGEABLE 12
#define MADV_UNMERGEABLE 13
#define MADV_HUGEPAGE 14
#define MADV_NOHUGEPAGE 15
#define MADV_DONTDUMP 16
#define MADV_DODUMP 17
#define MADV_WIPEONFORK 18
#define MADV_KEEPONFORK 19
#define MADV_COLD 20
#define MADV_PAGEOUT 21
#define MADV_POPULATE_READ 22
#define MADV_POPULATE_WRITE 23
#define MADV_DONTNEED_LOCKED 24
#define MADV_HWPOISON 100

#define MREMAP_MAYMOVE 1
#define MREMAP_FIXED 2
#define MREMAP_DONTUNMAP 4

#ifdef __cplusplus
extern "C" {
#endif

void *mmap(void *addr, size_t length, int prot, int flags, int fd, off_t offset);
#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
void *mmap64(void *addr, size_t length, int prot, int flags, int fd, off64_t offset);
#endif
int munmap(void *addr, size_t length);
int mprotect(void *addr, size_t length, int prot);
int madvise(void *addr, size_t length, int advice);
void *mremap(void *old_address, size_t old_size, size_t new_size, int flags, ...);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_SYS_MMAN_H_FROM_HOST */

#endif /* MINNOW_SYS_MMAN_H */
