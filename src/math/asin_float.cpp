// SPDX-License-Identifier: MIT
// asin of a float, in double: below 1/2 in magnitude x + x z S(z), z = x^2,
// S a polynomial of degree 6 (odd_fit.py, within 2^-34 of the
// result); from 1/2 on pi/2 - 2 asin(sqrt((1 - |x|)/2)), the same
// polynomial on the square root. No division (musl's divides by a rational
// function's denominator). NaN and EDOM beyond 1. (A file of its own, so
// that programs calling other functions carry none of it.)
#include "errno_rules.h"

namespace {
// Made by odd_fit.py: fit error relative to asin(x) 2^-34.0.
constexpr double kS[7] = {0x15555555c0171dp-55, 0x133331ecf8b70bp-56, 0x2db81e00f827dp-54,
                             0xf7f6fc1d5b283p-57,  0x182db23768c84fp-58, 0xad40503471f71p-58,
                             0xfdbe51bcea4e3p-57};

// asin(x) for |x| <= 1/2, given z = x^2
double asin_small(double x, double z) {
  const double z2 = z * z;
  const double s =
      (kS[0] + z * kS[1]) +
      z2 * ((kS[2] + z * kS[3]) + z2 * ((kS[4] + z * kS[5]) + z2 * kS[6]));
  return x + x * z * s;
}
}  // namespace

extern "C" float asinf(float x) {
  const double ax = __builtin_fabs(static_cast<double>(x));
  if (__builtin_expect(__builtin_isless(ax, 0.5), 1))
    return static_cast<float>(asin_small(x, ax * ax));  // x's own sign: keeps -0
  if (__builtin_islessequal(ax, 1.0)) {
    const double z = (1 - ax) * 0.5;  // exact
    double s = z;
    asm("sqrtsd %1, %0" : "=x"(s) : "x"(s));
    const double r = 0x1.921fb54442d18p0 - 2 * asin_small(s, z);  // pi/2
    return static_cast<float>(__builtin_signbit(x) ? -r : r);
  }
  if (x != x) return x + x;
  return minnow_math::report(minnow_math::invalid(x), x, 0.0f, minnow_math::kUnderflowIgnored);
}
