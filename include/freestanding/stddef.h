/* SPDX-License-Identifier: MIT */
/* stddef.h for C programs on minnow, from the compiler's own definitions. */
#ifndef MINNOW_STDDEF_H
#define MINNOW_STDDEF_H
#pragma GCC system_header

typedef __SIZE_TYPE__ size_t;
typedef __PTRDIFF_TYPE__ ptrdiff_t;
typedef __WCHAR_TYPE__ wchar_t;
typedef struct {
  long long __minnow_ll __attribute__((__aligned__(__alignof__(long long))));
  long double __minnow_ld __attribute__((__aligned__(__alignof__(long double))));
} max_align_t;

#define NULL ((void *)0)
#define offsetof(type, member) __builtin_offsetof(type, member)

#endif /* MINNOW_STDDEF_H */
