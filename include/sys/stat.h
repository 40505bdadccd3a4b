/*
 * sys/stat.h: making folders and setting modes (the standard layer): mkdir,
 * mkdirat, chmod, fchmod, fchmodat and umask, with POSIX's results (see
 * bits/stat_calls.h). The mode bits S_I* are in fcntl.h.
 */
#ifndef MINNOW_SYS_STAT_H
#define MINNOW_SYS_STAT_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/stat.h>)
#define MINNOW_SYS_STAT_H_FROM_HOST 1
#include_next <sys/stat.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_STAT_H_FROM_HOST

#include <sys/types.h>
#include "bits/stat_calls.h"

#endif /* MINNOW_SYS_STAT_H_FROM_HOST */

#endif /* MINNOW_SYS_STAT_H */
