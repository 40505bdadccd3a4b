/* SPDX-License-Identifier: MIT */
/*
 * unistd.h: minnow's system-call wrappers for descriptors and the process.
 *
 * Each wrapper issues exactly one system call and returns the kernel's answer
 * unchanged: a result from -4095 to -1 is a negated error number (see
 * errno.h). Signed int parameters reach the kernel sign-extended to 64 bits;
 * nothing is retried, checked or buffered. open is in fcntl.h, exit in
 * stdlib.h.
 *
 * The rest of unistd.h (fork, exec*, dup*, pipe*, access, getcwd, the
 * *at calls, ...) is the standard layer's and gives POSIX's results, -1
 * and errno: see bits/unistd_posix.h.
 *
 * In standard mode (the default face, without MINNOW_CORE) read,
 * write, close, lseek and getpid are the standard layer's instead, with
 * POSIX's results: -1 and errno on failure, one system call each.
 *
 * With _LARGEFILE64_SOURCE or _GNU_SOURCE, as in glibc, off64_t and the
 * large-file names: pread64, pwrite64, truncate64 and ftruncate64 (the
 * standard layer's, bits/unistd_posix.h), and in standard mode lseek64.
 * Each is the same function as its plain name, every offset having 64 bits
 * already; the exact core declares no lseek64, its lseek keeping the
 * kernel's raw answer. _FILE_OFFSET_BITS=64 changes nothing.
 */
#ifndef MINNOW_UNISTD_H
#define MINNOW_UNISTD_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<unistd.h>)
#define MINNOW_UNISTD_H_FROM_HOST 1
#include_next <unistd.h>
#endif
#endif
#endif

#ifndef MINNOW_UNISTD_H_FROM_HOST

#include <sys/types.h>

#define STDIN_FILENO 0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2

/* The modes of access and faccessat, with Linux's values. */
#define F_OK 0
#define X_OK 1
#define W_OK 2
#define R_OK 4

/* The origins of lseek. */
#include "bits/seek.h"

/* sleep and usleep: the standard layer. */
#include "bits/sleep.h"

/* The rest of unistd.h: the standard layer. */
#include "bits/unistd_posix.h"

/* pause and alarm: the standard layer. */
#include "bits/signal_wait.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef MINNOW_STANDARD
ssize_t read(int fd, void *buf, size_t count) __asm__("__minnow_posix_read");
ssize_t write(int fd, const void *buf, size_t count) __asm__("__minnow_posix_write");
int close(int fd) __asm__("__minnow_posix_close");
off_t lseek(int fd, off_t offset, int whence) __asm__("__minnow_posix_lseek");
pid_t getpid(void) __asm__("__minnow_posix_getpid");
#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
off64_t lseek64(int fd, off64_t offset, int whence);
#endif
#else
ssize_t read(int fd, void *buf, size_t count);
ssize_t write(int fd, const void *buf, size_t count);
int close(int fd);
off_t lseek(int fd, off_t offset, int whence);
pid_t getpid(void);
#endif

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_UNISTD_H_FROM_HOST */

#endif /* MINNOW_UNISTD_H */
