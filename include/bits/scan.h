/* SPDX-License-Identifier: MIT */
/*
 * bits/scan.h: the standard layer's scanning functions, declared by stdio.h.
 * All of them run one scanner: sscanf and vsscanf read a string, scanf,
 * fscanf, vscanf and vfscanf a stream.
 *
 * Directives: white space (any amount of input white space, none included),
 * ordinary bytes (matched exactly), and conversions %[*][width][length]
 * letter with the lengths hh h l ll q j z t L and the conversions
 * d i u o x X (integers, through strtol and strtoul: a value out of range
 * saturates there, then keeps the bytes of its type), p (a hexadecimal
 * address, or glibc's "(nil)"), a A e E f F g G (floating point, correctly
 * rounded through strtof, strtod and strtold: decimal and hexadecimal
 * numbers, inf, infinity, nan), c, s, [set] (with ^, ranges, and ] or -
 * first taken as members), C and S (%lc and %ls), n and %. The ' and I
 * flags are accepted and change nothing in the C locale. Every result, stored
 * byte and count is glibc's, including its choices where C leaves room:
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
 *   - No positional arguments (%1$d) and no allocating conversions (%ms,
 *     %m[...]): such a directive is a matching failure.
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
 * The stream functions read the stream's buffer in place: the byte that
 * ended the last conversion stays unread in the stream (ungetc's room is
 * untouched).
 */
#ifndef MINNOW_BITS_SCAN_H
#define MINNOW_BITS_SCAN_H
#pragma GCC system_header

#include "bits/file.h"

#ifdef __cplusplus
extern "C" {
#endif

int scanf(const char *__restrict format, ...) __attribute__((__format__(__scanf__, 1, 2)));
int fscanf(FILE *__restrict stream, const char *__restrict format, ...)
    __attribute__((__format__(__scanf__, 2, 3)));
int sscanf(const char *__restrict text, const char *__restrict format, ...)
    __attribute__((__format__(__scanf__, 2, 3)));
int vscanf(const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__scanf__, 1, 0)));
int vfscanf(FILE *__restrict stream, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__scanf__, 2, 0)));
int vsscanf(const char *__restrict text, const char *__restrict format, __builtin_va_list args)
    __attribute__((__format__(__scanf__, 2, 0)));

int __minnow_sscanf_int(const char *__restrict text, const char *__restrict format, ...)
    __attribute__((__format__(__scanf__, 2, 3)));

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_SCAN_H */
