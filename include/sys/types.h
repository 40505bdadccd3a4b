/* SPDX-License-Identifier: MIT */
/* sys/types.h: the POSIX types that minnow's routines use, with the widths
 * and signedness glibc gives them on x86-64 Linux (the kernel's own).
 *
 * With _LARGEFILE64_SOURCE or _GNU_SOURCE, as in glibc, the large-file
 * interface's names for them too: off64_t, ino64_t, blkcnt64_t,
 * fsblkcnt64_t and fsfilcnt64_t, each the same type as its plain name, since
 * every size and offset already has 64 bits here. _FILE_OFFSET_BITS=64
 * changes nothing. */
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
typedef unsigned long fsblkcnt_t;
typedef unsigned long fsfilcnt_t;
typedef unsigned int useconds_t;

#if defined(_LARGEFILE64_SOURCE) || defined(_GNU_SOURCE)
typedef long off64_t;
typedef unsigned long ino64_t;
typedef long blkcnt64_t;
typedef unsigned long fsblkcnt64_t;
typedef unsigned long fsfilcnt64_t;
#endif

#endif /* MINNOW_SYS_TYPES_H_FROM_HOST */

#endif /* MINNOW_SYS_TYPES_H */
