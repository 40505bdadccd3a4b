// SPDX-License-Identifier: MIT
// sinh, cosh, tanh and acosh of a float. The first three in double from the float
// exponential's kernel (exp_float.h), whose e^|x| is within about 2^-39.
//
// tanh|x| = 1 - 2 / (e^2|x| + 1), within 2^-40 of tanh|x| before its one
// rounding to float; below 1/16, where tanh|x| is about |x| and that error
// would grow beside it, tanh's series to x^7 takes over (within 2^-37 of the
// result). From 9.1 up tanh rounds to 1.
//
// sinh|x| = (e^|x| - 1/e^|x|) / 2, within 2^-36 of the result from 1/8 up;
// below, sinh's series to x^9 (within 2^-50). musl's sinhf is 2 ulps off
// near 0.8.
#include "errno_rules.h"
#include "exp_float.h"
#include "log_float.h"

extern "C" float tanhf(float x) {
  const double ax = __builtin_fabs(static_cast<double>(x));
  double r;
  if (__builtin_expect(__builtin_isless(ax, 9.1), 1)) {  // quiet: a NaN raises nothing
    if (ax < 0.0625) {
      const double z = ax * ax;  // the series to x^7: within 2^-37 here; x times it keeps -0
      return static_cast<float>(x * (1 - z * (1 / 3.0 - z * (2 / 15.0 - z * (17 / 315.0)))));
    }
    r = 1 - 2 / (minnow_math::exp_of_double(2 * ax) + 1);
  } else {
    if (x != x) return x + x;
    r = 1 - 0x1p-60;  // rounds to 1, raising inexact
  }
  return static_cast<float>(__builtin_signbit(x) ? -r : r);
}

extern "C" float sinhf(float x) {
  const double ax = __builtin_fabs(static_cast<double>(x));
  double r;
  if (__builtin_expect(__builtin_isless(ax, 0.125), 1)) {
    const double z = ax * ax;  // x times the series keeps -0
    return static_cast<float>(
        x * (1 + z * (1 / 6.0 + z * (1 / 120.0 + z * (1 / 5040.0 + z * (1 / 362880.0))))));
  }
  if (__builtin_isless(ax, 100)) {
    const double e = minnow_math::exp_of_double(ax);
    r = 0.5 * (e - 1 / e);
  } else {
    if (x != x) return x + x;
    r = ax * 0x1p200;  // overflows as a float, or stays infinite
  }
  const float f = static_cast<float>(__builtin_signbit(x) ? -r : r);
  return minnow_math::checked(f, x, 0.0f, minnow_math::kUnderflowIgnored);
}

// cosh|x| = (e^|x| + 1/e^|x|) / 2, within 2^-38 of the result: a sum, so
// nothing cancels near 0. From 89.5 up it overflows as a float.
extern "C" float coshf(float x) {
  const double ax = __builtin_fabs(static_cast<double>(x));
  double r;
  if (__builtin_expect(__builtin_isless(ax, 100), 1)) {
    const double e = minnow_math::exp_of_double(ax);
    r = 0.5 * (e + 1 / e);
  } else {
    if (x != x) return x + x;
    r = ax * 0x1p200;  // overflows as a float, or stays infinite
  }
  return minnow_math::checked(static_cast<float>(r), x, 0.0f, minnow_math::kUnderflowIgnored);
}

// acosh x = log(x + sqrt((x - 1)(x + 1))) in double, with the float
// logarithm's kernel (log_float.h): the product is exact, and near 1, where
// the logarithm is about the root (at least 2^-11), the sum's rounding stays
// below 2^-41 of it. NaN below 1.
namespace {
template <bool kFused>
[[gnu::always_inline]] inline float acosh_body(float x) {
  const double d = x;
  double s = (d - 1) * (d + 1);
  asm("sqrtsd %1, %0" : "=x"(s) : "x"(s));
  const minnow_math::LogParts p = minnow_math::log_parts<kFused>(d + s);
  return static_cast<float>(minnow_math::mul_add<kFused>(p.k, minnow_math::kLn2, p.t));
}
MINNOW_FMA_PATHS(float, acosh_fast, acosh_body, (float x), (x))
}  // namespace

extern "C" float acoshf(float x) {
  if (__builtin_expect(__builtin_isgreaterequal(x, 1.0f) && __builtin_isless(x, __builtin_inff()),
                       1))
    return acosh_fast(x);
  if (x != x || x == __builtin_inff()) return x + x;
  return minnow_math::report(minnow_math::invalid(x), x, 0.0f, minnow_math::kUnderflowIgnored);
}
