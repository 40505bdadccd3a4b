/* SPDX-License-Identifier: MIT */
/*
 * strings.h: the BSD string routines, in the C locale.
 *
 * strcasecmp and strncasecmp compare as if both strings were lower-cased
 * (only A-Z fold; bytes 0x80 and up compare as themselves) and return the
 * exact difference of the first unequal pair of folded unsigned bytes.
 * bzero and bcopy are memset(s, 0, n) and memmove(dest, src, n); index and
 * rindex are strchr and strrchr, except that index, unlike minnow's strchr,
 * finds the terminator when c is 0, as strrchr and rindex do. ffs numbers
 * bits from 1 and returns 0 for 0.
 *
 * Members of libminnow.a outside minnow.o (the standard layer).
 */
#ifndef MINNOW_STRINGS_H
#define MINNOW_STRINGS_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<strings.h>)
#define MINNOW_STRINGS_H_FROM_HOST 1
#include_next <strings.h>
#endif
#endif
#endif

#ifndef MINNOW_STRINGS_H_FROM_HOST

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

int strcasecmp(const char *a, const char *b);
int strncasecmp(const char *a, const char *b, size_t n);
void bzero(void *s, size_t n);
void bcopy(const void *src, void *dest, size_t n);
char *index(const char *s, int c);
char *rindex(const char *s, int c);
int ffs(int i);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_STRINGS_H_FROM_HOST */

#endif /* MINNOW_STRINGS_H */
