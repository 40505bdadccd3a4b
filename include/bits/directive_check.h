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
 * directive that does not end within those, a format that is not a
 * literal, and (with gcc) a build that does not optimise go unchecked:
 *   - clang, C and C++, at every optimisation level: the declaration's own
 *     check (diagnose_if) evaluates the literal;
 *   - gcc, C and C++, when it optimises (-O1 and up, -Os, -Oz): an inline
 *     wrapper that forwards the call unchanged (__builtin_va_arg_pack) and
 *     stops the build when the folded check finds a stray directive.
 * Both run one machine over the bytes (bits/literal_scan.h), which costs
 * the compiler a few milliseconds a file.
 * The message names the way to the complete printf: standard mode, the
 * default face (build without MINNOW_CORE).
 * A run of '%' of even length prints half as many '%'; one of odd
 * length ends in a directive. A program that hands minnow odd formats on
 * purpose defines MINNOW_UNCHECKED_FORMATS before including minnow's
 * headers.
 */
#ifndef MINNOW_BITS_DIRECTIVE_CHECK_H
#define MINNOW_BITS_DIRECTIVE_CHECK_H
#pragma GCC system_header

#if !defined(MINNOW_C_DECLARATIONS) && !defined(MINNOW_UNCHECKED_FORMATS)

#include "literal_scan.h"

/* The core's directives as a machine over the format's bytes
 * (bits/literal_scan.h). A byte's class: 1 '%'; 2 i, c, s and the
 * terminating zero (a '%' that ends the format prints nothing); 3 x; 4 l;
 * 5 d; 0 any other. States: 0 text; 1 after a run of '%' of odd length, a
 * directive whose letter comes next; 2 after "%l", which only printf's %ld
 * continues; 3 a directive outside the set, which stays. */
#define __MINNOW_CORE_CLASS(c)                                                              \
  ("\2\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"                \
   "\0\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0" __MINNOW_CLASS0_32 \
   "\0\0\0\2\5\0\0\0\0\2\0\0\4\0\0\0\0\0\0\2\0\0\0\0\3\0\0\0\0\0\0\0" __MINNOW_CLASS0_32 \
   __MINNOW_CLASS0_32 __MINNOW_CLASS0_32 __MINNOW_CLASS0_32)[(unsigned char)(c)]
/* printf takes %d %i %ld %x %c %s %%; sprintf the same but %ld and %x. */
#define __MINNOW_PRINTF_NEXT(s, c) \
  ("\0\1\0\0\0\0" "\3\0\0\0\2\0" "\3\3\3\3\3\0" "\3\3\3\3\3\3")[(s) * 6 + __MINNOW_CORE_CLASS(c)]
#define __MINNOW_SPRINTF_NEXT(s, c) \
  ("\0\1\0\0\0\0" "\3\0\0\3\3\0" "\3\3\3\3\3\3" "\3\3\3\3\3\3")[(s) * 6 + __MINNOW_CORE_CLASS(c)]
/* A directive outside the set starts in the first 128 bytes of f, of
 * length n: the machine ends in state 3. */
#define __MINNOW_PRINTF_BAD(f, n) (__MINNOW_SCAN128(__MINNOW_PRINTF_NEXT, f, n) == 3)
#define __MINNOW_SPRINTF_BAD(f, n) (__MINNOW_SCAN128(__MINNOW_SPRINTF_NEXT, f, n) == 3)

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
    __attribute__((__diagnose_if__(__MINNOW_PRINTF_BAD(format, __builtin_strlen(format)), __MINNOW_PRINTF_MESSAGE, "error")));
int sprintf(char *__restrict dest, const char *__restrict format, ...) __MINNOW_SPRINTF_NOTHROW
    __attribute__((__diagnose_if__(__MINNOW_SPRINTF_BAD(format, __builtin_strlen(format)), __MINNOW_SPRINTF_MESSAGE, "error")));

#elif defined(__GNUC__) && defined(__OPTIMIZE__)

int __minnow_printf_call(const char *__restrict format, ...) __asm__("printf");
int __minnow_sprintf_call(char *__restrict dest, const char *__restrict format, ...)
    __MINNOW_SPRINTF_NOTHROW __asm__("sprintf");
void __minnow_printf_directive_outside_set(void) __attribute__((__error__(__MINNOW_PRINTF_MESSAGE)));
void __minnow_sprintf_directive_outside_set(void) __attribute__((__error__(__MINNOW_SPRINTF_MESSAGE)));

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int printf(
    const char *__restrict format, ...) {
  __SIZE_TYPE__ __minnow_length = __builtin_strlen(format);
  int __minnow_state = 0;
  __MINNOW_SCAN128_STEPS(__MINNOW_PRINTF_NEXT, format, __minnow_length, __minnow_state)
  if (__builtin_constant_p(__minnow_state) && __minnow_state == 3)
    __minnow_printf_directive_outside_set();
  return __minnow_printf_call(format, __builtin_va_arg_pack());
}

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int sprintf(
    char *__restrict dest, const char *__restrict format, ...) __MINNOW_SPRINTF_NOTHROW {
  __SIZE_TYPE__ __minnow_length = __builtin_strlen(format);
  int __minnow_state = 0;
  __MINNOW_SCAN128_STEPS(__MINNOW_SPRINTF_NEXT, format, __minnow_length, __minnow_state)
  if (__builtin_constant_p(__minnow_state) && __minnow_state == 3)
    __minnow_sprintf_directive_outside_set();
  return __minnow_sprintf_call(dest, format, __builtin_va_arg_pack());
}

#endif

#ifdef __cplusplus
}
#endif

#endif /* !MINNOW_C_DECLARATIONS && !MINNOW_UNCHECKED_FORMATS */

#endif /* MINNOW_BITS_DIRECTIVE_CHECK_H */
