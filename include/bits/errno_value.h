/* SPDX-License-Identifier: MIT */
/* bits/errno_value.h: errno, the standard layer's (errno.h says who sets it). */
#ifndef MINNOW_BITS_ERRNO_VALUE_H
#define MINNOW_BITS_ERRNO_VALUE_H
#pragma GCC system_header

#ifdef __cplusplus
extern "C" {
#endif
/* The address of errno, one int for the process (minnow runs one thread). */
int *__errno_location(void) __attribute__((__const__));
#ifdef __cplusplus
}
#endif
#define errno (*__errno_location())

#endif /* MINNOW_BITS_ERRNO_VALUE_H */
