/* SPDX-License-Identifier: MIT */
/* stdarg.h for C programs on minnow, from the compiler's own builtins. */
#ifndef MINNOW_STDARG_H
#define MINNOW_STDARG_H
#pragma GCC system_header

typedef __builtin_va_list va_list;
#define va_start(ap, last) __builtin_va_start(ap, last)
#define va_arg(ap, type) __builtin_va_arg(ap, type)
#define va_end(ap) __builtin_va_end(ap)
#define va_copy(dest, src) __builtin_va_copy(dest, src)

#endif /* MINNOW_STDARG_H */
