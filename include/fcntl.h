/* SPDX-License-Identifier: MIT */
/*
 * fcntl.h: open and its flags, with their Linux x86-64 values.
 *
 * minnow's open always hands the kernel three words: the path, the flags and
 * the mode, which only matters when the flags create a file (O_CREAT,
 * O_TMPFILE). It is declared as POSIX declares it, variadic in C, so a call
 * with two arguments (open(path, O_RDONLY)) works and no other identifier
 * named open is touched; the mode word is then whatever the register held,
 * which the kernel ignores for such flags. In C++ compiled freestanding a
 * default argument passes a mode of 0 instead.
 *
 * fcntl and openat are the standard layer's and give POSIX's results, -1
 * and errno: see bits/fcntl_posix.h.
 *
 * In standard mode (the default face, without MINNOW_CORE) open is the
 * standard layer's, variadic in C and C++: it reads the mode only when the
 * flags create a file, and gives -1 and errno on failure.
 *
 * With _LARGEFILE64_SOURCE or _GNU_SOURCE, as in glibc, the large-file
 * names: O_LARGEFILE, which is 0 as in glibc on x86-64 (the kernel opens
 * every file of a 64-bit process so), struct flock64 (struct flock's
 * fields), openat64 and fcntl64 (bits/fcntl_posix.h), and in standard mode
 * open64. Each is the same function as its plain name; the exact core
 * declares no open64, its open keeping the kernel's raw answer.
 * _FILE_OFFSET_BITS=64 changes nothing.
 */
#ifndef MINNOW_FCNTL_H
#define MINNOW_FCNTL_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<fcntl.h>)
#define MINNOW_FCNTL_H_FROM_HOST 1
#include_next <fcntl.h>
#endif
#endif
#endif

#ifndef MINNOW_FCNTL_H_FROM_HOST

#include <sys/types.h>

#define O_ACCMODE 0003
#define O_RDONLY 00
#define O_WRONLY 01
#define O_RDWR 02
#define O_CREAT 0100
#define O_EXCL 0200
#define O_NOCTTY 0400
#define O_TRUNC 01000
#define O_APPEND 02000
#define O_NONBLOCK 04000
#define O_NDELAY O_NONBLOCK
#define O_DSYNC 010000
#define O_ASYNC 020000
#define O_DIRECT 040000
#define O_DIRECTORY 0200000
#define O_NOFOLLOW 0400000
#define O_NOATIME 01000000
#define O_CLOEXEC 02000000
#define O_SYNC 04010000
#define O_RSYNC O_SYNC
#define O_PATH 010000000
#define O_TMPFILE 020200000
#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
#define O_LARGEFILE 0
#endif

#include "bits/seek.h"

/* Descriptor commands and flags for fcntl, the *at calls' AT_* values, and
 * the file mode bits (bits/mode_bits.h, shared with sys/stat.h), with
 * Linux's values. */
#define F_DUPFD 0
#define F_GETFD 1
#define F_SETFD 2
#define F_GETFL 3
#define F_SETFL 4
#define F_DUPFD_CLOEXEC 1030
#define FD_CLOEXEC 1
#define AT_FDCWD (-100)
#define AT_SYMLINK_NOFOLLOW 0x100
#define AT_REMOVEDIR 0x200
#define AT_SYMLINK_FOLLOW 0x400
#define AT_EACCESS 0x200
#include "bits/mode_bits.h"

/* fcntl, openat, struct flock and the rest of fcntl's commands. */
#include "bits/fcntl_posix.h"

#ifdef __cplusplus
#ifdef MINNOW_STANDARD
extern "C" int open(const char *path, int flags, ...) __asm__("__minnow_posix_open");
#else
extern "C" int open(const char *path, int flags, unsigned long mode = 0);
#endif
#else
#ifdef MINNOW_STANDARD
int open(const char *path, int flags, ...) __asm__("__minnow_posix_open");
#else
int open(const char *path, int flags, ...);
#endif
#endif
#if defined(MINNOW_STANDARD) && (defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE))
#ifdef __cplusplus
extern "C"
#endif
int open64(const char *path, int flags, ...);
#endif

#endif /* MINNOW_FCNTL_H_FROM_HOST */

/* A program that can open a file links secure mode's check of the standard
 * descriptors (set-user-ID and set-group-ID programs: no file it opens
 * takes descriptor 0, 1 or 2). Standard mode's open names it from its own
 * object; the exact core's open, in minnow.o, is named here. */
#if !defined(MINNOW_STANDARD) && !defined(__MINNOW_LIBRARY_BUILD)
__asm__(".globl __minnow_secure_descriptors");
#endif

#endif /* MINNOW_FCNTL_H */
