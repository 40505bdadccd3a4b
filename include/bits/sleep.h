/* SPDX-License-Identifier: MIT */
/*
 * bits/sleep.h: sleep and usleep, declared by unistd.h (the standard layer).
 *
 * Both sleep through nanosleep. sleep returns 0, or when a signal handler
 * cuts the sleep short the seconds left, rounded to the nearest second as
 * glibc does; usleep returns 0, or -1 with errno (EINTR, EINVAL).
 */
#ifndef MINNOW_BITS_SLEEP_H
#define MINNOW_BITS_SLEEP_H
#pragma GCC system_header

#ifdef __cplusplus
extern "C" {
#endif

unsigned int sleep(unsigned int seconds);
int usleep(unsigned int microseconds);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_SLEEP_H */
