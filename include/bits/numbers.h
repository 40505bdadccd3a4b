/* SPDX-License-Identifier: MIT */
/*
 * bits/numbers.h: the standard layer's number parsing, declared by
 * stdlib.h (strtoimax and strtoumax by inttypes.h). Members of libminnow.a
 * outside minnow.o, linked only into programs that call them.
 *
 * strtol and its kin skip leading white space (space, \t \n \v \f \r), take
 * an optional sign, then digits of the base (2 to 36, or 0: "0x"/"0X" means
 * 16, a leading 0 means 8, else 10; base 16 also allows the "0x"). endptr
 * gets the first byte not used, or str itself when no digit was found; a
 * "0x" with no hexadecimal digit after it is the number 0 and endptr points
 * at the "x". An out-of-range value saturates (LONG_MAX, LONG_MIN,
 * ULONG_MAX, ...) and sets errno to ERANGE; a negated unsigned value wraps
 * as C says. Any other base converts nothing and sets EINVAL, as glibc does.
 * A text without digits converts nothing and leaves errno alone (glibc's
 * choice; POSIX also allows EINVAL).
 *
 * strtod, strtof, strtold and atof round correctly (ties to even) for every
 * input, however many digits: decimal and hexadecimal ("0x1.8p3") numbers,
 * "inf", "infinity", "nan" and "nan(chars)" in any case, underflow to
 * subnormals and zero, overflow to infinity. endptr is exact. The payload
 * of "nan(n)" is n read as strtoull reads it with base 0, as glibc does
 * (an n past 64 bits sets ERANGE, as there).
 *
 * errno is set to ERANGE exactly where glibc sets it: on overflow to
 * infinity (not for "inf"), and when the result is inexact and tiny, that
 * is below the smallest normal value even after rounding to the type's full
 * precision with an unbounded exponent (tininess after rounding, as on
 * x86): so a value that rounds to zero or to an inexact subnormal sets it,
 * while an exact subnormal ("0x1p-1074"), an exact zero ("0e-999") or a
 * value that rounds up to the smallest normal from within a quarter of a
 * subnormal step below it does not. A call that sets nothing leaves errno
 * as it was. One place differs from glibc 2.36, which drops the last bit of
 * a value in the binade right below the smallest normal when that bit lies
 * at half the full precision's step: there glibc misrounds some values
 * (2^-1022 - 1.25 * 2^-1074 becomes 2^-1022 - 2 * 2^-1074) and leaves out
 * ERANGE for others (2^-1022 - 0.75 * 2^-1074); minnow rounds them
 * correctly and sets ERANGE for each, as for any inexact tiny result.
 *
 * Where minnow differs from ISO C: there is no locale, so the decimal point
 * is always '.'.
 */
#ifndef MINNOW_BITS_NUMBERS_H
#define MINNOW_BITS_NUMBERS_H
#pragma GCC system_header

#ifdef __cplusplus
extern "C" {
#endif

long strtol(const char *__restrict str, char **__restrict endptr, int base);
unsigned long strtoul(const char *__restrict str, char **__restrict endptr, int base);
long long strtoll(const char *__restrict str, char **__restrict endptr, int base);
unsigned long long strtoull(const char *__restrict str, char **__restrict endptr, int base);
int atoi(const char *str);
long atol(const char *str);
long long atoll(const char *str);

double strtod(const char *__restrict str, char **__restrict endptr);
float strtof(const char *__restrict str, char **__restrict endptr);
long double strtold(const char *__restrict str, char **__restrict endptr);
double atof(const char *str);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_BITS_NUMBERS_H */
