/* SPDX-License-Identifier: MIT */
/*
 * sys/resource.h: struct rusage as the kernel fills it (wait4), with
 * glibc's layout on x86-64 Linux. minnow has no getrusage, getrlimit or
 * priority calls.
 */
#ifndef MINNOW_SYS_RESOURCE_H
#define MINNOW_SYS_RESOURCE_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/resource.h>)
#define MINNOW_SYS_RESOURCE_H_FROM_HOST 1
#include_next <sys/resource.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_RESOURCE_H_FROM_HOST

#include "bits/time_types.h"

#define RUSAGE_SELF 0
#define RUSAGE_CHILDREN (-1)

struct rusage {
  struct timeval ru_utime;
  struct timeval ru_stime;
  long ru_maxrss;
  long ru_ixrss;
  long ru_idrss;
  long ru_isrss;
  long ru_minflt;
  long ru_majflt;
  long ru_nswap;
  long ru_inblock;
  long ru_oublock;
  long ru_msgsnd;
  long ru_msgrcv;
  long ru_nsignals;
  long ru_nvcsw;
  long ru_nivcsw;
};

#endif /* MINNOW_SYS_RESOURCE_H_FROM_HOST */

#endif /* MINNOW_SYS_RESOURCE_H */
