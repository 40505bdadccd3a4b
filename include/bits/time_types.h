/* SPDX-License-Identifier: MIT */
/*
 * bits/time_types.h: time_t, suseconds_t, struct timespec and struct
 * timeval, with the x86-64 Linux layouts the kernel reads and writes; shared
 * by time.h and sys/time.h.
 */
#ifndef MINNOW_BITS_TIME_TYPES_H
#define MINNOW_BITS_TIME_TYPES_H
#pragma GCC system_header

typedef long time_t;
typedef long suseconds_t;

struct timespec {
  time_t tv_sec;
  long tv_nsec;
};

struct timeval {
  time_t tv_sec;
  suseconds_t tv_usec;
};

#endif /* MINNOW_BITS_TIME_TYPES_H */
