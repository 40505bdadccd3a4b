/* SPDX-License-Identifier: MIT */
/*
 * bits/scan.h: the standard layer's scanning functions, declared by stdio.h.
 * All of them run one scanner: sscanf and vsscanf read a string, scanf,
 * fscanf, vscanf and vfscanf a stream.
 *
 * Directives: white space (any amount of input white space, none included),
 * ordinary bytes (matched exactly), and conversions
 * %[n$][*][width][m][length]letter with the lengths hh h l ll q j z t L and
 * the conversions
 * d i u o x X (integers, through strtol and strtoul: a value out of range
 * saturates there, then keeps the bytes of its type), p (a hexadecimal
 * address, or glibc's "(nil)"), a A e E f F g G (floating point, correctly
 * rounded through strtof, strtod and strtold: decimal and hexadecimal
 * numbers, inf, infinity, nan), c, s, [set] (with ^, ranges, and ] or -
 * first taken as members), C and S (%lc and %ls), n and %. The ' and I
 * flags are accepted and change nothing in the C locale. n$ stores through
 * the n-th pointer argument, counted from the first whatever the
 * directives without a number take (those go on in order from the first);
 * 0$ is no position. m (POSIX's, with an l after it or no length) makes %s,
 * %c and %[ (and their wide forms) store a char * to a block of the text
 * from the program's malloc, which the program frees; a conversion that
 * fails after its allocation stores NULL, and a call that runs out of
 * memory returns EOF with ENOMEM and gives back every block it allocated,
 * each destination NULL, as glibc does; m before any other conversion
 * changes nothing. Every result, stored byte and count is glibc's,
 * including its choices where C leaves room:
 *   - "0x" with no hexadecimal digit after it reads as 0 for %x and %i, the
 *     x consumed; a lone sign or "0x" without digits is a matching failure
 *     for the floating-point conversions, and so is a width that cuts
 *     "infinity" after "inf";
 *   - "1e", "1e+" and "0x1p" read as 1, the exponent letter and sign
 *     consumed; "nan(...)" reads as "nan", leaving "(...)" unread;
 *   - the result is EOF when the input ends (or fails) before any
 *     assignment, even after conversions suppressed with *;
 *   - a width of 0, or one past INT_MAX, is no width.
 *
 * Where minnow differs from ISO C and glibc:
 *   - A position past NL_ARGMAX (4,096) stops the call there, as an invalid
 *     directive does, with errno EINVAL; glibc reads past the arguments
 *     there are.
 *   - %lc, %ls and %l[ take ASCII bytes only, as glibc does in the C
 *     locale: any other byte stops the call (errno EILSEQ) after the
 *     characters before it were stored, without a terminator. glibc's
 *     %l[ leaves a wide character unwritten there and goes on; minnow
 *     stops there as %ls does.
 *   - A floating-point number longer than 255 bytes is gathered in a heap
 *     block that is kept for the next long number; when malloc fails, the
 *     call returns EOF with errno ENOMEM, as glibc does.
 *   - Reading never goes past a width: glibc reads one byte beyond a width
 *     that ends an integer and pushes it back.
 *
 * A program that scans integers only can leave the floating-point
 * conversions out at link time, as with the formatter (bits/format.h):
 * linked with -Wl,--wrap=sscanf,--wrap=scanf,--wrap=fscanf, its calls of
 * those reach __minnow_sscanf_int, __minnow_scanf_int and
 * __minnow_fscanf_int, the same scanner without them; a floating-point
 * conversion that reaches one writes "minnow: %f read without floating
 * point" to descriptor 2 and ends the program with status 127.
 *
 * Positions and %m are the scanner's full copy, which only calls that can
 * meet them link: a call of scanf, fscanf or sscanf whose format is a
 * literal of at most 127 bytes with no position and no %m in a directive
 * goes to the function itself, any other (and a pointer to one) to
 * __minnow_NAME_any, which links the full copy and jumps to NAME (the
 * integer-only link's wraps reach its jump too); the v-forms link it
 * always. The copy without them stops at a trap on a position or %m, which
 * only a call by the function's own name without these declarations (code
 * compiled against other headers) can bring it.
 *
 * The stream functions read the stream's buffer in place: the byte that
 * ended the last conversion stays unread in the stream (ungetc's room is
 * untouched).
 */
#ifndef MINNOW_BITS_SCAN_H
#define MINNOW_BITS_SCAN_H
#pragma GCC system_header

#include "bits/file.h"
#include "bits/format.h"

#ifdef __cplusplus
extern "C" {
#endif

int scanf(const char *__restrict format, ...) __MINNOW_UNCHECKED_AS("__minnow_scanf_any")
    __attribute__((__format__(__scanf__, 1, 2)));
int fscanf(FILE *__restrict stream, const char *__restrict format, ...)
    __MINNOW_UNCHECKED_AS("__minnow_fscanf_any") __attribute__((__format__(__scanf__, 2, 3)));
int sscanf(const char *__restrict text, const char *__restrict format, ...)
    __MINNOW_UNCHECKED_AS("__minnow_sscanf_any") __attribute__((__format__(__scanf__, 2, 3)));
int vscanf(const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__scanf__, 1, 0)));
int vfscanf(FILE *__restrict stream, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__scanf__, 2, 0)));
int vsscanf(const char *__restrict text, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__scanf__, 2, 0)));

int __minnow_sscanf_int(const char *__restrict text, const char *__restrict format, ...)
    __attribute__((__format__(__scanf__, 2, 3)));

#ifdef __MINNOW_ROUTES_FORMATS

#include "literal_scan.h"

/* As the formatting functions (bits/format.h), a call of scanf, fscanf or
 * sscanf goes to the function itself when its format is a literal with no
 * position and no %m in a directive, else to __minnow_NAME_any, which
 * links the scanner's full copy. The machine over the format's bytes: a
 * byte's class: 1 '%'; 2 '$' and m; 3 '['; 4 '^'; 5 ']'; 6 what may come
 * between '%' and the conversion (digits, * ' I and the lengths h l q L j z
 * t); 7 the terminating zero; 0 any other. States: 0 text; 1 in a
 * directive; 2 after its '['; 3 after "[^"; 4 in the set (a ']' right after
 * '[' or "[^" is a member); 5 a position or %m, which stays. */
#define __MINNOW_SCANF_CLASS(c)                                                    \
  ("\7\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"       \
   "\0\0\0\0\2\1\0\6\0\0\6\0\0\0\0\0\6\6\6\6\6\6\6\6\6\6\0\0\0\0\0\0"       \
   "\0\0\0\0\0\0\0\0\0\6\0\0\6\0\0\0\0\0\0\0\0\0\0\0\0\0\0\3\0\5\4\0"       \
   "\0\0\0\0\0\0\0\0\6\0\6\0\6\2\0\0\0\6\0\0\6\0\0\0\0\0\6\0\0\0\0\0"       \
   __MINNOW_CLASS0_32 __MINNOW_CLASS0_32 __MINNOW_CLASS0_32 __MINNOW_CLASS0_32)[(unsigned char)(c)]
#define __MINNOW_SCANF_NEXT(s, c)                                                          \
  ("\0\1\0\0\0\0\0\0" "\0\0\5\2\0\0\1\0" "\4\4\4\4\3\4\4\0" "\4\4\4\4\4\4\4\0" "\4\4\4\4\4\0\4\0" \
   "\5\5\5\5\5\5\5\5")[(s) * 8 + __MINNOW_SCANF_CLASS(c)]
/* f, of length n, is a literal with no position and no %m, all within its
 * first 127 bytes. */
#define __MINNOW_SCANF_CHECKED(f, n) ((n) < 128 && __MINNOW_SCAN128(__MINNOW_SCANF_NEXT, f, n) != 5)

#if defined(__clang__)

#define __MINNOW_IF_SCANF_CHECKED(format) \
  __enable_if__(__MINNOW_SCANF_CHECKED(format, __builtin_strlen(format)), "a checked literal format")
int scanf(const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__scanf__, 1, 2), __MINNOW_IF_SCANF_CHECKED(format)))
    __asm__("scanf");
int fscanf(FILE *__restrict stream, const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__scanf__, 2, 3), __MINNOW_IF_SCANF_CHECKED(format)))
    __asm__("fscanf");
int sscanf(const char *__restrict text, const char *__restrict format, ...)
    __attribute__((__overloadable__, __format__(__scanf__, 2, 3), __MINNOW_IF_SCANF_CHECKED(format)))
    __asm__("sscanf");

#elif defined(__GNUC__) && defined(__OPTIMIZE__)

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int
__minnow_scanf_checked(const char *__restrict format) {
  __SIZE_TYPE__ __minnow_length = __builtin_strlen(format);
  int __minnow_state = 0;
  __MINNOW_SCAN128_STEPS(__MINNOW_SCANF_NEXT, format, __minnow_length, __minnow_state)
  return __minnow_length < 128 && __minnow_state != 5;
}

int __minnow_scanf_call(const char *__restrict format, ...) __asm__("scanf");
int __minnow_scanf_any_call(const char *__restrict format, ...) __asm__("__minnow_scanf_any");
int __minnow_fscanf_call(FILE *__restrict stream, const char *__restrict format, ...)
    __asm__("fscanf");
int __minnow_fscanf_any_call(FILE *__restrict stream, const char *__restrict format, ...)
    __asm__("__minnow_fscanf_any");
int __minnow_sscanf_call(const char *__restrict text, const char *__restrict format, ...)
    __asm__("sscanf");
int __minnow_sscanf_any_call(const char *__restrict text, const char *__restrict format, ...)
    __asm__("__minnow_sscanf_any");

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int scanf(
    const char *__restrict format, ...) {
  int __minnow_checked = __minnow_scanf_checked(format);
  if (__builtin_constant_p(__minnow_checked) && __minnow_checked)
    return __minnow_scanf_call(format, __builtin_va_arg_pack());
  return __minnow_scanf_any_call(format, __builtin_va_arg_pack());
}

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int fscanf(
    FILE *__restrict stream, const char *__restrict format, ...) {
  int __minnow_checked = __minnow_scanf_checked(format);
  if (__builtin_constant_p(__minnow_checked) && __minnow_checked)
    return __minnow_fscanf_call(stream, format, __builtin_va_arg_pack());
  return __minnow_fscanf_any_call(stream, format, __builtin_va_arg_pack());
}

extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__)) int sscanf(
    const char *__restrict text, const char *__restrict format, ...) {
  int __minnow_checked = __minnow_scanf_checked(format);
  if (__builtin_constant_p(__minnow_checked) && __minnow_checked)
    return __minnow_sscanf_call(text, format, __builtin_va_arg_pack());
  return __minnow_sscanf_any_call(text, format, __builtin_va_arg_pack());
}

#endif /* __clang__, gcc optimising */
#endif /* __MINNOW_ROUTES_FORMATS */

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_SCAN_H */
