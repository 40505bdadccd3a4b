/* SPDX-License-Identifier: MIT */
/*
 * bits/directive_check.h: in the exact core (MINNOW_CORE), the compiler
 * refuses a printf or sprintf whose literal format uses anything outside the
 * core's directives, which the core would misread (printf("%u items in %s\n", 3u, "cart") passes the usual
 * format check, then takes the integer as the string's address). Included
 * by stdio.h.
 *
 *   printf   %d %i %ld %x %c %s %%        sprintf   %d %i %c %s %%
 *
 * A literal format is checked byte by byte, its first 128 bytes; a
 * directive after those, a format that is not a literal, and (with gcc) a
 * build that does not optimise go unchecked:
 *   - clang, C and C++, at every optimisation level: the declaration's own
 *     check (diagnose_if) evaluates the literal;
 *   - gcc, C and C++, when it optimises (-O1 and up, -Os, -Oz): an inline
 *     wrapper that forwards the call unchanged (__builtin_va_arg_pack) and
 *     stops the build when the folded check finds a stray directive.
 * The message names the way to the complete printf: standard mode, the
 * default face (build without MINNOW_CORE).
 * A run of 7 or more '%' before a letter is not looked into. A program
 * that hands minnow odd formats on purpose defines MINNOW_UNCHECKED_FORMATS
 * before including minnow's headers.
 */
#ifndef MINNOW_BITS_DIRECTIVE_CHECK_H
#define MINNOW_BITS_DIRECTIVE_CHECK_H
#pragma GCC system_header

#if !defined(MINNOW_C_DECLARATIONS) && !defined(MINNOW_UNCHECKED_FORMATS)

#include "literal_scan.h"

/* Byte i of f ends a run of '%' of odd length (1, 3 or 5): a directive
 * starts there and takes byte i + 1. */
#define __MINNOW_DIRECTIVE_AT(f, i)                                                       \
  (__MINNOW_AT(f, i) == '%' && __MINNOW_AT(f, (i) + 1) != '%' &&                          \
   (__MINNOW_AT(f, (i) - 1) != '%' ||                                                     \
    (__MINNOW_AT(f, (i) - 2) == '%' && __MINNOW_AT(f, (i) - 3) != '%') ||                 \
    (__MINNOW_AT(f, (i) - 2) == '%' && __MINNOW_AT(f, (i) - 3) == '%' &&                  \
     __MINNOW_AT(f, (i) - 4) == '%' && __MINNOW_AT(f, (i) - 5) != '%')))
#define __MINNOW_SHARED_LETTER(c) \
  ((c) == 'd' || (c) == 'i' || (c) == 'c' || (c) == 's' || (c) == 0)
#define __MINNOW_PRINTF_BAD_AT(f, i)                                                      \
  (__MINNOW_DIRECTIVE_AT(f, i) && !(__MINNOW_SHARED_LETTER(__MINNOW_AT(f, (i) + 1)) ||     \
                                    __MINNOW_AT(f, (i) + 1) == 'x' ||                      \
                                    (__MINNOW_AT(f, (i) + 1) == 'l' &&                     \
                                     __MINNOW_AT(f, (i) + 2) == 'd')))
#define __MINNOW_SPRINTF_BAD_AT(f, i) \
  (__MINNOW_DIRECTIVE_AT(f, i) && !__MINNOW_SHARED_LETTER(__MINNOW_AT(f, (i) + 1)))
#define __MINNOW_PRINTF_BAD(f) __MINNOW_ANY128(__MINNOW_PRINTF_BAD_AT, f)
#define __MINNOW_SPRINTF_BAD(f) __MINNOW_ANY128(__MINNOW_SPRINTF_BAD_AT, f)

/* The messages say how to get the complete functions: standard mode, the
 * default face, which a file leaves by naming the core. */
#define __MINNOW_COMPLETE_PRINTF                                                            \
  "; the complete one is standard mode's, the default: build without -DMINNOW_CORE "      \
  "(--minnow-core, pkg-config minnow-core, minnow::core); see bits/directive_check.h"
#define __MINNOW_PRINTF_MESSAGE \
  "printf: a directive outside the exact core's set (%d %i %ld %x %c %s %%)" __MINNOW_COMPLETE_PRINTF
#define __MINNOW_SPRINTF_MESSAGE \
  "sprintf: a directive outside the exact core's set (%d %i %c %s %%)" __MINNOW_COMPLETE_PRINTF

/* glibc declares sprintf as not throwing; a C++ redeclaration must agree. */
#if defined(__cplusplus) && defined(MINNOW_STDIO_H_FROM_HOST)
#define __MINNOW_SPRINTF_NOTHROW noexcept
#else
#define __MINNOW_SPRINTF_NOTHROW
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__clang__)

int printf(const char *__restrict format, ...)
    __attribute__((__diagnose_if__(__MINNOW_PRINTF_BAD(format), __MINNOW_PRINTF_MESSAGE, "error")));
int sprintf(char *__restrict dest, const char *__restrict format, ...) __MINNOW_SPRINTF_NOTHROW
    __attribute__((__diagnose_if__(__MINNOW_SPRINTF_BAD(format), __MINNOW_SPRINTF_MESSAGE, "error")));

#elif defined(__GNUC__) && defined(__OPTIMIZE__)

int __minnow_printf_call(const char *__restrict format, ...) __asm__("printf");
int __minnow_sprintf_call(char *__restrict dest, const char *__restrict format, ...)
    __MINNOW_SPRINTF_NOTHROW __asm__("sprintf");
void __minnow_printf_directive_outside_set(void) __attribute__((__error__(__MINNOW_PRINTF_MESSAGE)));
void __minnow_sprintf_directive_outside_set(void) __attribute__((__error__(__MINNOW_SPRINTF_MESSAGE)));

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int printf(
    const char *__restrict format, ...) {
  if (__builtin_constant_p(__MINNOW_PRINTF_BAD(format)) && __MINNOW_PRINTF_BAD(format))
    __minnow_printf_directive_outside_set();
  return __minnow_printf_call(format, __builtin_va_arg_pack());
}

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int sprintf(
    char *__restrict dest, const char *__restrict format, ...) __MINNOW_SPRINTF_NOTHROW {
  if (__builtin_constant_p(__MINNOW_SPRINTF_BAD(format)) && __MINNOW_SPRINTF_BAD(format))
    __minnow_sprintf_directive_outside_set();
  return __minnow_sprintf_call(dest, format, __builtin_va_arg_pack());
}

#endif

#ifdef __cplusplus
}
#endif

#endif /* !MINNOW_C_DECLARATIONS && !MINNOW_UNCHECKED_FORMATS */

#endif /* MINNOW_BITS_DIRECTIVE_CHECK_H */
