/* sys/types.h: the POSIX types that minnow's routines use, with the widths
 * the x86-64 Linux ABI gives them. */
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

#endif /* MINNOW_SYS_TYPES_H_FROM_HOST */

#endif /* MINNOW_SYS_TYPES_H */
