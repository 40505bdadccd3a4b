/* SPDX-License-Identifier: MIT */
/*
 * sys/wait.h: waiting for child processes (the standard layer), with the
 * options and the status macros of glibc on Linux.
 *
 * wait, waitpid and wait4 are the wait4 system call and give POSIX's
 * results, -1 with errno on failure (ECHILD, EINTR: a signal is not retried
 * past). wait(s) is waitpid(-1, s, 0); the status pointer may be null.
 * struct rusage, which wait4 fills, is in sys/resource.h.
 */
#ifndef MINNOW_SYS_WAIT_H
#define MINNOW_SYS_WAIT_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/wait.h>)
#define MINNOW_SYS_WAIT_H_FROM_HOST 1
#include_next <sys/wait.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_WAIT_H_FROM_HOST

#include <sys/types.h>

/* The options of waitpid and wait4. */
#define WNOHANG 1
#define WUNTRACED 2
#define WSTOPPED 2
#define WEXITED 4
#define WCONTINUED 8
#define WNOWAIT 0x01000000
#define __WNOTHREAD 0x20000000
#define __WALL 0x40000000
#define __WCLONE 0x80000000

/* A wait status, read as glibc reads it: the exit code in bits 8-15 of a
 * normal exit; the signal in bits 0-6 of a killing, bit 7 set with a core
 * dump; 0x7f in the low byte and the signal in bits 8-15 of a stop; 0xffff
 * for a continued process. */
#define WEXITSTATUS(status) (((status) & 0xff00) >> 8)
#define WTERMSIG(status) ((status) & 0x7f)
#define WSTOPSIG(status) WEXITSTATUS(status)
#define WIFEXITED(status) (WTERMSIG(status) == 0)
#define WIFSIGNALED(status) (((signed char)(((status) & 0x7f) + 1) >> 1) > 0)
#define WIFSTOPPED(status) (((status) & 0xff) == 0x7f)
#define WIFCONTINUED(status) ((status) == 0xffff)
#define WCOREFLAG 0x80
#define WCOREDUMP(status) ((status) & WCOREFLAG)
#define W_EXITCODE(ret, sig) ((ret) << 8 | (sig))
#define W_STOPCODE(sig) ((sig) << 8 | 0x7f)
#define WAIT_ANY (-1)
#define WAIT_MYPGRP 0

struct rusage;

#ifdef __cplusplus
extern "C" {
#endif

pid_t wait(int *status);
pid_t waitpid(pid_t pid, int *status, int options);
pid_t wait4(pid_t pid, int *status, int options, struct rusage *usage);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_SYS_WAIT_H_FROM_HOST */

#endif /* MINNOW_SYS_WAIT_H */
