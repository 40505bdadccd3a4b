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
 * ULONG_MAX, ...); a negated unsigned value wraps as C says. Any other base
 * converts nothing.
 *
 * strtod, strtof, strtold and atof round correctly (ties to even) for every
 * input, however many digits: decimal and hexadecimal ("0x1.8p3") numbers,
 * "inf", "infinity", "nan" and "nan(chars)" in any case, underflow to
 * subnormals and zero, overflow to infinity. endptr is exact. The payload
 * of "nan(n)" is n read as strtoull reads it with base 0, as glibc does.
 *
 * Where minnow differs from ISO C: there is no errno, so out-of-range
 * results are not reported as ERANGE (the saturated value, infinity or the
 * rounded tiny value is returned all the same), and there is no locale: the
 * decimal point is always '.'.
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
