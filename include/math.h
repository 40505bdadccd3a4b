/* SPDX-License-Identifier: MIT */
/*
 * math.h: the functions of C's <math.h> for float, double and long double.
 *
 * They live in libminnow.a beside minnow.o (never inside it), one member per
 * function, so a program links only the functions it calls. Most are musl's
 * (docs/math.md says why, and gives the measured error of each); minnow's
 * own stand in front of those the tests found wrong.
 *
 * Accuracy, as the unit tests measure it against MPFR: the exact operations
 * (sqrt, fma, fmod, remainder, the rounding functions, ldexp, frexp, ...)
 * are correctly rounded; the elementary functions are within 1 ulp of the
 * correctly rounded result; special values follow C's Annex F.
 *
 * Errors are reported as glibc reports them, in errno and in the
 * floating-point exception flags (math_errhandling is MATH_ERRNO |
 * MATH_ERREXCEPT): EDOM for a domain error (sqrt(-1), acos(2), sin(INFINITY),
 * ilogb(0)), ERANGE for a pole (log(0)), an overflow, and an underflow to
 * zero in the functions where glibc reports one (exp, exp2, exp10, pow,
 * erfc, tgamma, atan2, ldexp, scalbn; float's exp and exp2 also below the
 * smallest subnormal; nextafter and nexttoward on any step to a subnormal).
 * Functions that glibc leaves errno alone in (remquo, fma, lrint, ...)
 * leave it alone too.
 *
 * The classification and comparison macros are the compiler's built-ins.
 *
 * Declared under glibc's feature macros, as glibc declares them: C90's
 * functions of a double always; C99's, and every float and long double
 * form, from C99 on (-std=c99 and later, _ISOC99_SOURCE,
 * _POSIX_C_SOURCE >= 200112L, _XOPEN_SOURCE >= 600, or the default
 * _DEFAULT_SOURCE), a few double ones earlier with _XOPEN_SOURCE; sincos
 * with _GNU_SOURCE; exp10 with C2X (-std=c2x, _ISOC2X_SOURCE, _GNU_SOURCE or
 * __STDC_WANT_IEC_60559_FUNCS_EXT__); drem (remainder's old name), lgamma_r
 * (lgamma with Gamma's sign in *sign instead of signgam) and signgam itself
 * with _DEFAULT_SOURCE (signgam also with _XOPEN_SOURCE). M_PI and the other
 * M_ constants come with _DEFAULT_SOURCE or _XOPEN_SOURCE, C99's macros and
 * types (INFINITY, NAN, isnan, float_t, ...) with C99. What glibc declares
 * and minnow lacks is not declared: the Bessel functions (j0, y0, ...),
 * gamma, scalb, significand, finite and the isinf and isnan functions, the
 * _FloatN functions and C2X's new ones (roundeven, fromfp, fmaximum,
 * nextup, totalorder, fadd, ...). pow10, exp10's old name, is not there
 * either: glibc has declared none since 2.27.
 */
#ifndef MINNOW_MATH_H
#define MINNOW_MATH_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<math.h>)
#define MINNOW_MATH_H_FROM_HOST 1
#include_next <math.h>
#endif
#endif
#endif

#ifndef MINNOW_MATH_H_FROM_HOST

/* glibc's feature macros as its features.h reads them, for the parts of
 * this header they select: _DEFAULT_SOURCE (__USE_MISC, which a program
 * gets unless it names strict ISO C or another feature macro), X/Open
 * (__USE_XOPEN, __USE_XOPEN_EXTENDED), C99 and the C2X functions of TS
 * 18661-4. */
#if defined(_GNU_SOURCE) || defined(_DEFAULT_SOURCE) || defined(_BSD_SOURCE) || \
    defined(_SVID_SOURCE) ||                                                     \
    (!defined(__STRICT_ANSI__) && !defined(_ISOC99_SOURCE) && !defined(_ISOC11_SOURCE) && \
     !defined(_ISOC2X_SOURCE) && !defined(_POSIX_SOURCE) && !defined(_POSIX_C_SOURCE) &&  \
     !defined(_XOPEN_SOURCE))
#define MINNOW_MATH_MISC 1
#endif
#if defined(_GNU_SOURCE) || defined(_XOPEN_SOURCE)
#define MINNOW_MATH_XOPEN 1
#endif
#if defined(_GNU_SOURCE) || \
    (defined(_XOPEN_SOURCE) && (_XOPEN_SOURCE - 0 >= 500 || defined(_XOPEN_SOURCE_EXTENDED)))
#define MINNOW_MATH_XOPEN_EXTENDED 1
#endif
#if defined(MINNOW_MATH_MISC) || defined(_ISOC99_SOURCE) || defined(_ISOC11_SOURCE) ||  \
    defined(_ISOC2X_SOURCE) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L) || \
    (defined(__cplusplus) && __cplusplus >= 201103L) ||                                   \
    (defined(_POSIX_C_SOURCE) && _POSIX_C_SOURCE - 0 >= 200112L) ||                        \
    (defined(_XOPEN_SOURCE) && _XOPEN_SOURCE - 0 >= 600)
#define MINNOW_MATH_C99 1
#endif
#if defined(_GNU_SOURCE) || defined(_ISOC2X_SOURCE) || defined(__STDC_WANT_IEC_60559_FUNCS_EXT__) || \
    (defined(__STDC_VERSION__) && __STDC_VERSION__ > 201710L)
#define MINNOW_MATH_C2X_FUNCTIONS 1
#endif

#define HUGE_VAL (__builtin_huge_val())

#ifdef MINNOW_MATH_C99
/* x86-64 evaluates float and double in their own types (FLT_EVAL_METHOD 0). */
typedef float float_t;
typedef double double_t;

#define HUGE_VALF (__builtin_huge_valf())
#define HUGE_VALL (__builtin_huge_vall())
#define INFINITY (__builtin_inff())
#define NAN (__builtin_nanf(""))

#define FP_NAN 0
#define FP_INFINITE 1
#define FP_ZERO 2
#define FP_SUBNORMAL 3
#define FP_NORMAL 4

#define FP_ILOGB0 (-2147483647 - 1)
#define FP_ILOGBNAN (-2147483647 - 1)

#define MATH_ERRNO 1
#define MATH_ERREXCEPT 2
#define math_errhandling (MATH_ERRNO | MATH_ERREXCEPT)

/* fma is a correctly rounded library call, not a single instruction. */
#undef FP_FAST_FMA
#undef FP_FAST_FMAF
#undef FP_FAST_FMAL

#define fpclassify(x) \
  __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x)
#define isfinite(x) __builtin_isfinite(x)
#define isinf(x) __builtin_isinf_sign(x)
#define isnan(x) __builtin_isnan(x)
#define isnormal(x) __builtin_isnormal(x)
#define signbit(x) __builtin_signbit(x)

#define isgreater(x, y) __builtin_isgreater(x, y)
#define isgreaterequal(x, y) __builtin_isgreaterequal(x, y)
#define isless(x, y) __builtin_isless(x, y)
#define islessequal(x, y) __builtin_islessequal(x, y)
#define islessgreater(x, y) __builtin_islessgreater(x, y)
#define isunordered(x, y) __builtin_isunordered(x, y)
#endif /* MINNOW_MATH_C99 */

#if defined(MINNOW_MATH_MISC) || defined(MINNOW_MATH_XOPEN)
#define M_E 2.7182818284590452354
#define M_LOG2E 1.4426950408889634074
#define M_LOG10E 0.43429448190325182765
#define M_LN2 0.69314718055994530942
#define M_LN10 2.30258509299404568402
#define M_PI 3.14159265358979323846
#define M_PI_2 1.57079632679489661923
#define M_PI_4 0.78539816339744830962
#define M_1_PI 0.31830988618379067154
#define M_2_PI 0.63661977236758134308
#define M_2_SQRTPI 1.12837916709551257390
#define M_SQRT2 1.41421356237309504880
#define M_SQRT1_2 0.70710678118654752440
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* C90's: the functions of a double. */
double acos(double);
double asin(double);
double atan(double);
double atan2(double y, double x);
double cos(double);
double sin(double);
double tan(double);
double cosh(double);
double sinh(double);
double tanh(double);
double exp(double);
double frexp(double x, int *exponent);
double ldexp(double x, int exponent);
double log(double);
double log10(double);
double modf(double x, double *integral);
double pow(double x, double y);
double sqrt(double);
double ceil(double);
double fabs(double);
double floor(double);
double fmod(double x, double y);

#if defined(MINNOW_MATH_XOPEN_EXTENDED) || defined(MINNOW_MATH_C99)
double acosh(double);
double asinh(double);
double atanh(double);
double expm1(double);
double log1p(double);
double logb(double);
double cbrt(double);
double rint(double);
double nextafter(double x, double y);
double remainder(double x, double y);
int ilogb(double);
#endif

#if defined(MINNOW_MATH_XOPEN) || defined(MINNOW_MATH_C99)
double hypot(double x, double y);
double erf(double);
double erfc(double);
double lgamma(double);
#endif

#ifdef MINNOW_MATH_C99
/* C99's functions of a double. */
double exp2(double);
double log2(double);
double copysign(double x, double y);
double nan(const char *payload);
double tgamma(double);
double scalbn(double x, int n);
double scalbln(double x, long n);
double nexttoward(double x, long double y);
double nearbyint(double);
double round(double);
double trunc(double);
double remquo(double x, double y, int *quotient);
long lrint(double);
long long llrint(double);
long lround(double);
long long llround(double);
double fdim(double x, double y);
double fmax(double x, double y);
double fmin(double x, double y);
double fma(double x, double y, double z);

/* Every function's float and long double forms. */
/* Trigonometric and hyperbolic functions and their inverses. */
float acosf(float);
long double acosl(long double);
float asinf(float);
long double asinl(long double);
float atanf(float);
long double atanl(long double);
float atan2f(float y, float x);
long double atan2l(long double y, long double x);
float cosf(float);
long double cosl(long double);
float sinf(float);
long double sinl(long double);
float tanf(float);
long double tanl(long double);
float acoshf(float);
long double acoshl(long double);
float asinhf(float);
long double asinhl(long double);
float atanhf(float);
long double atanhl(long double);
float coshf(float);
long double coshl(long double);
float sinhf(float);
long double sinhl(long double);
float tanhf(float);
long double tanhl(long double);

/* Exponentials and logarithms. */
float expf(float);
long double expl(long double);
float exp2f(float);
long double exp2l(long double);
float expm1f(float);
long double expm1l(long double);
float logf(float);
long double logl(long double);
float log10f(float);
long double log10l(long double);
float log1pf(float);
long double log1pl(long double);
float log2f(float);
long double log2l(long double);
float logbf(float);
long double logbl(long double);
float frexpf(float x, int *exponent);
long double frexpl(long double x, int *exponent);
int ilogbf(float);
int ilogbl(long double);
float ldexpf(float x, int exponent);
long double ldexpl(long double x, int exponent);
float modff(float x, float *integral);
long double modfl(long double x, long double *integral);
float scalbnf(float x, int n);
long double scalbnl(long double x, int n);
float scalblnf(float x, long n);
long double scalblnl(long double x, long n);

/* Powers and roots. */
float cbrtf(float);
long double cbrtl(long double);
float fabsf(float);
long double fabsl(long double);
float hypotf(float x, float y);
long double hypotl(long double x, long double y);
float powf(float x, float y);
long double powl(long double x, long double y);
float sqrtf(float);
long double sqrtl(long double);

/* Error and gamma functions. */
float erff(float);
long double erfl(long double);
float erfcf(float);
long double erfcl(long double);
float lgammaf(float);
long double lgammal(long double);
float tgammaf(float);
long double tgammal(long double);

/* Rounding to integers. */
float ceilf(float);
long double ceill(long double);
float floorf(float);
long double floorl(long double);
float nearbyintf(float);
long double nearbyintl(long double);
float rintf(float);
long double rintl(long double);
float roundf(float);
long double roundl(long double);
float truncf(float);
long double truncl(long double);
long lrintf(float);
long lrintl(long double);
long long llrintf(float);
long long llrintl(long double);
long lroundf(float);
long lroundl(long double);
long long llroundf(float);
long long llroundl(long double);

/* Remainders. */
float fmodf(float x, float y);
long double fmodl(long double x, long double y);
float remainderf(float x, float y);
long double remainderl(long double x, long double y);
float remquof(float x, float y, int *quotient);
long double remquol(long double x, long double y, int *quotient);

/* Manipulation. */
float copysignf(float x, float y);
long double copysignl(long double x, long double y);
float nanf(const char *payload);
long double nanl(const char *payload);
float nextafterf(float x, float y);
long double nextafterl(long double x, long double y);
float nexttowardf(float x, long double y);
long double nexttowardl(long double x, long double y);

/* Maximum, minimum, positive difference, fused multiply-add. */
float fdimf(float x, float y);
long double fdiml(long double x, long double y);
float fmaxf(float x, float y);
long double fmaxl(long double x, long double y);
float fminf(float x, float y);
long double fminl(long double x, long double y);
float fmaf(float x, float y, float z);
long double fmal(long double x, long double y, long double z);
#endif /* MINNOW_MATH_C99 */

#ifdef _GNU_SOURCE
/* The sine and cosine of x at once, in *s and *c. */
void sincos(double x, double *s, double *c);
void sincosf(float x, float *s, float *c);
void sincosl(long double x, long double *s, long double *c);
#endif

#ifdef MINNOW_MATH_C2X_FUNCTIONS
/* 10 to the power x. */
double exp10(double);
#ifdef MINNOW_MATH_C99
float exp10f(float);
long double exp10l(long double);
#endif
#endif

#ifdef MINNOW_MATH_MISC
/* remainder under its older name. */
double drem(double x, double y);
float dremf(float x, float y);
long double dreml(long double x, long double y);
/* lgamma with the sign of Gamma(x) in *sign instead of signgam. */
double lgamma_r(double x, int *sign);
float lgammaf_r(float x, int *sign);
long double lgammal_r(long double x, int *sign);
#endif

#if defined(MINNOW_MATH_MISC) || defined(MINNOW_MATH_XOPEN)
/* The sign of Gamma(x) at the last call of lgamma, lgammaf or lgammal. */
extern int signgam;
#endif
#ifdef __cplusplus
}
#endif

#undef MINNOW_MATH_MISC
#undef MINNOW_MATH_XOPEN
#undef MINNOW_MATH_XOPEN_EXTENDED
#undef MINNOW_MATH_C99
#undef MINNOW_MATH_C2X_FUNCTIONS

#endif /* !MINNOW_MATH_H_FROM_HOST */

#endif /* MINNOW_MATH_H */
