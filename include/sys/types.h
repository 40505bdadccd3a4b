/* SPDX-License-Identifier: MIT */
/* sys/types.h: the POSIX types that minnow's routines use, with the widths
 * and signedness glibc gives them on x86-64 Linux (the kernel's own). */
#ifndef MINNOW_SYS_TYPES_H
#define MINNOW_SYS_TYPES_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/types.h>)
#define MINNOW_SYS_TYPES_H_FROM_HOST 1
#include_next <sys/types.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_TYPES_H_FROM_HOST

#include <stddef.h>

typedef long ssize_t;
typedef long off_t;
typedef int pid_t;
typedef unsigned int uid_t;
typedef unsigned int gid_t;
typedef unsigned int id_t;
typedef unsigned int mode_t;
typedef unsigned long dev_t;
typedef unsigned long ino_t;
typedef unsigned long nlink_t;
typedef long blksize_t;
typedef long blkcnt_t;
typedef unsigned int useconds_t;

#endif /* MINNOW_SYS_TYPES_H_FROM_HOST */

#endif /* MINNOW_SYS_TYPES_H */
