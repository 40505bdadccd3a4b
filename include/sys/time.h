/* SPDX-License-Identifier: MIT */
/*
 * sys/time.h: gettimeofday (the standard layer), with struct timeval.
 *
 * gettimeofday reads CLOCK_REALTIME; its second argument, obsolete in POSIX,
 * may be null, and when not it is filled with zeros (minutes west 0, no DST
 * correction), as glibc does.
 */
#ifndef MINNOW_SYS_TIME_H
#define MINNOW_SYS_TIME_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/time.h>)
#define MINNOW_SYS_TIME_H_FROM_HOST 1
#include_next <sys/time.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_TIME_H_FROM_HOST

#include "bits/time_types.h"

struct timezone {
  int tz_minuteswest;
  int tz_dsttime;
};

#ifdef __cplusplus
extern "C" {
#endif

int gettimeofday(struct timeval *__restrict tv, void *__restrict tz);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_SYS_TIME_H_FROM_HOST */

#endif /* MINNOW_SYS_TIME_H */
