// SPDX-License-Identifier: MIT
// errno for math.h's functions, as glibc sets it (errno_rules.h). musl's
// functions never touch errno: each of these names is musl's function
// renamed __musl_NAME when it is taken out of its archive
// (cmake/MinnowMath.cmake), called here and its result checked. Calls
// between musl's own functions go to the renamed ones and report nothing,
// as in glibc, where only the function the program called reports.
#include <errno.h>
#include <limits.h>

#include "errno_rules.h"

using minnow_math::kUnderflowIgnored;
using minnow_math::kUnderflowToZero;
using minnow_math::report;

// NAME in front of musl's __musl_NAME, with an underflow rule:
// kUnderflowIgnored (domain errors, poles, overflow) or kUnderflowToZero
// (and underflow to zero).
#define MINNOW_MATH_ERRNO_1(name, T, underflow) \
  extern "C" T __musl_##name(T);                \
  MINNOW_MATH_REPORTING_1(T, name, __musl_##name, underflow)
#define MINNOW_MATH_ERRNO_2(name, T, underflow) \
  extern "C" T __musl_##name(T, T);             \
  MINNOW_MATH_REPORTING_2(T, name, __musl_##name, underflow)
#define MINNOW_MATH_ERRNO_1_ALL(name, underflow)         \
  MINNOW_MATH_ERRNO_1(name, double, underflow)           \
  MINNOW_MATH_ERRNO_1(name##f, float, underflow)         \
  MINNOW_MATH_ERRNO_1(name##l, long double, underflow)
#define MINNOW_MATH_ERRNO_2_ALL(name, underflow)         \
  MINNOW_MATH_ERRNO_2(name, double, underflow)           \
  MINNOW_MATH_ERRNO_2(name##f, float, underflow)         \
  MINNOW_MATH_ERRNO_2(name##l, long double, underflow)

// Domain errors, poles and overflow.
MINNOW_MATH_ERRNO_1(sinl, long double, kUnderflowIgnored)
MINNOW_MATH_ERRNO_1(cosl, long double, kUnderflowIgnored)
MINNOW_MATH_ERRNO_1(tanf, float, kUnderflowIgnored)  // tan: trig.cpp
MINNOW_MATH_ERRNO_1(tanl, long double, kUnderflowIgnored)
// asin, acos: asin_double.cpp; asinf: asin_float.cpp; asinl: asin_long.cpp; acosl: below
MINNOW_MATH_ERRNO_1(acosf, float, kUnderflowIgnored)
MINNOW_MATH_ERRNO_1(atanh, double, kUnderflowIgnored)  // the long double ones: *_long.cpp
MINNOW_MATH_ERRNO_1(atanhf, float, kUnderflowIgnored)
MINNOW_MATH_ERRNO_1(cosh, double, kUnderflowIgnored)
// coshf: hyperbolic_float.cpp.
MINNOW_MATH_ERRNO_1(sinh, double, kUnderflowIgnored)  // sinhf: hyperbolic_float.cpp; sinhl: exp_long.cpp
// expm1: expm1_double.cpp.
MINNOW_MATH_ERRNO_1(expm1f, float, kUnderflowIgnored)
// logf, log2f and log10f: log_float.cpp; log, log2 and log10: log_double.cpp.
MINNOW_MATH_ERRNO_1(logl, long double, kUnderflowIgnored)
MINNOW_MATH_ERRNO_1(log2l, long double, kUnderflowIgnored)
MINNOW_MATH_ERRNO_1(log10l, long double, kUnderflowIgnored)
MINNOW_MATH_ERRNO_1(log1p, double, kUnderflowIgnored)
MINNOW_MATH_ERRNO_1(log1pf, float, kUnderflowIgnored)
MINNOW_MATH_ERRNO_2(fmod, double, kUnderflowIgnored)  // fmodf: fmod_float.cpp
MINNOW_MATH_ERRNO_2(fmodl, long double, kUnderflowIgnored)
MINNOW_MATH_ERRNO_2(hypotl, long double, kUnderflowIgnored)
MINNOW_MATH_ERRNO_2_ALL(fdim, kUnderflowIgnored)

// The same, and underflow to zero.
MINNOW_MATH_ERRNO_1(exp, double, kUnderflowToZero)
// exp2: exp2_double.cpp.
MINNOW_MATH_ERRNO_1(exp2l, long double, kUnderflowToZero)
MINNOW_MATH_ERRNO_1_ALL(erfc, kUnderflowToZero)
MINNOW_MATH_ERRNO_1(tgamma, double, kUnderflowToZero)  // tgammal: gamma_long.cpp
MINNOW_MATH_ERRNO_1(tgammaf, float, kUnderflowToZero)
MINNOW_MATH_ERRNO_2(pow, double, kUnderflowToZero)  // powl: pow_long.cpp
// powf: pow_float.cpp.
MINNOW_MATH_ERRNO_2_ALL(atan2, kUnderflowToZero)

// expf and exp2f: exp_float.cpp.
MINNOW_MATH_ERRNO_1_ALL(exp10, kUnderflowToZero)

// ldexp and scalbn: overflow, and underflow to zero.
#define MINNOW_MATH_ERRNO_SCALE(name, T, N)  \
  extern "C" T __musl_##name(T, N);          \
  extern "C" T name(T x, N n) {              \
    return minnow_math::checked(__musl_##name(x, n), x, static_cast<T>(0), kUnderflowToZero); \
  }
MINNOW_MATH_ERRNO_SCALE(ldexp, double, int)
MINNOW_MATH_ERRNO_SCALE(ldexpf, float, int)
MINNOW_MATH_ERRNO_SCALE(ldexpl, long double, int)
MINNOW_MATH_ERRNO_SCALE(scalbn, double, int)
MINNOW_MATH_ERRNO_SCALE(scalbnf, float, int)
MINNOW_MATH_ERRNO_SCALE(scalbnl, long double, int)
MINNOW_MATH_ERRNO_SCALE(scalbln, double, long)
MINNOW_MATH_ERRNO_SCALE(scalblnf, float, long)
MINNOW_MATH_ERRNO_SCALE(scalblnl, long double, long)

// nextafter and nexttoward: overflow, and any step from a nonzero x to a
// subnormal or zero.
namespace {
template <typename T, typename U>
T report_step(T r, T x, U y, T smallest_normal) {
  if (x != y && !minnow_math::is_nan(y)) {
    if (!minnow_math::is_finite(r) && minnow_math::is_finite(x))
      errno = ERANGE;
    else if (x != 0 && r < smallest_normal && -r < smallest_normal)
      errno = ERANGE;
  }
  return r;
}
}  // namespace
#define MINNOW_MATH_ERRNO_STEP(name, T, U, smallest)                 \
  extern "C" T __musl_##name(T, U);                                  \
  extern "C" T name(T x, U y) { return report_step(__musl_##name(x, y), x, y, smallest); }
MINNOW_MATH_ERRNO_STEP(nextafter, double, double, 0x1p-1022)
MINNOW_MATH_ERRNO_STEP(nextafterf, float, float, 0x1p-126f)
MINNOW_MATH_ERRNO_STEP(nextafterl, long double, long double, 0x1p-16382L)
MINNOW_MATH_ERRNO_STEP(nexttoward, double, long double, 0x1p-1022)
MINNOW_MATH_ERRNO_STEP(nexttowardf, float, long double, 0x1p-126f)
MINNOW_MATH_ERRNO_STEP(nexttowardl, long double, long double, 0x1p-16382L)

// ilogb of 0, an infinity or NaN is a domain error.
#define MINNOW_MATH_ERRNO_ILOGB(name, T)                    \
  extern "C" int __musl_##name(T);                          \
  extern "C" int name(T x) {                                \
    int r = __musl_##name(x);                               \
    if (r == INT_MIN || r == INT_MAX) errno = EDOM;         \
    return r;                                               \
  }
MINNOW_MATH_ERRNO_ILOGB(ilogb, double)
MINNOW_MATH_ERRNO_ILOGB(ilogbf, float)
MINNOW_MATH_ERRNO_ILOGB(ilogbl, long double)

// sincos of an infinity is a domain error, as sin's and cos's (sincos and
// sincosf: trig.cpp).
#define MINNOW_MATH_ERRNO_SINCOS(name, T)                         \
  extern "C" void __musl_##name(T, T *, T *);                     \
  extern "C" void name(T x, T *s, T *c) {                         \
    __musl_##name(x, s, c);                                       \
    report(*s, x, static_cast<T>(0), kUnderflowIgnored);          \
  }
MINNOW_MATH_ERRNO_SINCOS(sincosl, long double)

// sqrt: the instruction, and EDOM below zero (a quiet comparison: a NaN
// raises nothing).
namespace {
double square_root(double x) {
  asm("sqrtsd %1, %0" : "=x"(x) : "x"(x));
  return x;
}
}  // namespace
extern "C" double sqrt(double x) {
  if (__builtin_isless(x, 0)) errno = EDOM;
  return square_root(x);
}
extern "C" float sqrtf(float x) {
  if (__builtin_isless(x, 0)) errno = EDOM;
  asm("sqrtss %1, %0" : "=x"(x) : "x"(x));
  return x;
}
extern "C" long double sqrtl(long double x) {
  if (__builtin_isless(x, 0)) errno = EDOM;
  asm("fsqrt" : "+t"(x));
  return x;
}

// musl's acosl of a huge |x| raises overflow beside invalid: NaN with
// invalid alone, as for any |x| > 1.
extern "C" long double __musl_acosl(long double);
extern "C" long double acosl(long double x) {
  if (__builtin_isgreater(__builtin_fabsl(x), 1.0L)) return minnow_math::domain_error(x);
  return __musl_acosl(x);
}

// remainder(x, +-inf) is x, exactly: musl's raises overflow on the way for
// a large x.
#define MINNOW_MATH_REMAINDER(name, T)                                    \
  extern "C" T __musl_##name(T, T);                                       \
  extern "C" T name(T x, T y) {                                           \
    if (__builtin_isinf(y) && __builtin_isfinite(x)) return x;            \
    return minnow_math::checked(__musl_##name(x, y), x, y, kUnderflowIgnored);  \
  }
MINNOW_MATH_REMAINDER(remainder, double)
MINNOW_MATH_REMAINDER(remainderf, float)
MINNOW_MATH_REMAINDER(remainderl, long double)
// drem, dremf and dreml: the same functions under their older names, as in
// glibc.
extern "C" double drem(double x, double y) __attribute__((alias("remainder")));
extern "C" float dremf(float x, float y) __attribute__((alias("remainderf")));
extern "C" long double dreml(long double x, long double y) __attribute__((alias("remainderl")));

// hypotf in double: the squares are exact there and their sum within half
// an ulp of a double, far inside a float's; one infinity makes the result
// infinite even beside a NaN.
extern "C" float hypotf(float x, float y) {
  if (__builtin_isinf(x) || __builtin_isinf(y)) return __builtin_inff();
  double s = square_root(static_cast<double>(x) * x + static_cast<double>(y) * y);
  return minnow_math::checked(static_cast<float>(s), x, y, kUnderflowIgnored);
}

// hypot in long double: it holds the square of any double, so nothing
// needs scaling, and the squares, their sum and its square root are each
// rounded to 64 bits, within 2^-63 of the result together: rounded to a
// double, within half an ulp and 2^-10 of one.
extern "C" double hypot(double x, double y) {
  if (__builtin_isinf(x) || __builtin_isinf(y)) return __builtin_inf();
  long double s = static_cast<long double>(x) * x + static_cast<long double>(y) * y;
  asm("fsqrt" : "+t"(s));
  return minnow_math::checked(static_cast<double>(s), x, y, kUnderflowIgnored);
}
