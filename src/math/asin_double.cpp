// SPDX-License-Identifier: MIT
// asin and acos of a double. asin below 1/2 in magnitude is x + x z S(z),
// z = x^2, S a polynomial of degree 12 (odd_fit.py, within 2^-57.4 of the
// result); from 1/2 on pi/2 - 2 asin(s), s = sqrt((1 - |x|)/2), the same
// polynomial on s, with s as f + c (f its first 21 bits, whose square is
// exact, and c the correction) and pi/2 in two parts, so that pi/2 - 2f is
// exact and the rest is small. acos is pi/2 less the same below 1/2, and
// from there 2 asin(s) or pi less it. One division (musl's take two or
// three, and no division below 1/2). NaN and EDOM beyond 1.
#include <stdint.h>

#include "errno_rules.h"

namespace {
// Made by odd_fit.py: fit error relative to asin(x) 2^-57.4.
constexpr double kS[13] = {0xaaaaaaaaaaaabp-54,  0x9999999999765p-55,  0x16db6db6e31f13p-57,
                           0x1f1c71c1db0623p-58, 0xb745d8e4104d1p-57,  0x11c4d35cf95421p-58,
                           0xe4e783b3a39b5p-58,  0x1782651caa6547p-59, 0xa921058259bdfp-58,
                           0xb2d4e26fe7c59p-59,  0x8e8c4a0418a77p-57,  -0x79aaaa2828133p-57,
                           0x3ae5657902abfp-55};

// S(z), Estrin's scheme
double s_poly(double z) {
  const double z2 = z * z, z4 = z2 * z2;
  const double q0 = (kS[0] + z * kS[1]) + z2 * (kS[2] + z * kS[3]);
  const double q1 = (kS[4] + z * kS[5]) + z2 * (kS[6] + z * kS[7]);
  const double q2 = (kS[8] + z * kS[9]) + z2 * (kS[10] + z * kS[11]);
  return q0 + z4 * (q1 + z4 * (q2 + z4 * kS[12]));
}

constexpr double kHalfPiHi = 0x1.921fb54442d18p0;    // pi/2 to 53 bits
constexpr double kHalfPiLo = 0x1.1a62633145c07p-54;  // the rest

// 2 asin(s), s = sqrt(z), for z = (1 - |x|)/2 in [0, 1/4], as head + rest:
// s = f + c closely (f its first 21 bits, so f * f is exact), the head 2f
// exact, so that pi/2 or pi less it is exact too.
struct Twice {
  double head, rest;
};
Twice twice_asin_root(double z) {
  double s = z;
  asm("sqrtsd %1, %0" : "=x"(s) : "x"(s));
  const double f = __builtin_bit_cast(double, __builtin_bit_cast(uint64_t, s) & ~0xffffffffull);
  const double c = z == 0 ? 0.0 : (z - f * f) / (s + f);  // at z = 0, s = f = c = 0
  return {2 * f, 2 * c + 2 * s * z * s_poly(z)};
}

double domain_error(double x) {
  if (x != x) return x + x;
  return minnow_math::report(minnow_math::invalid(x), x, 0.0, minnow_math::kUnderflowIgnored);
}
}  // namespace

extern "C" double asin(double x) {
  const double ax = __builtin_fabs(x);
  if (__builtin_expect(__builtin_isless(ax, 0.5), 1)) {
    const double z = x * x;
    return x + x * z * s_poly(z);  // keeps -0
  }
  if (__builtin_islessequal(ax, 1.0)) {
    const Twice t = twice_asin_root((1 - ax) * 0.5);  // exact
    const double r = (kHalfPiHi - t.head) - (t.rest - kHalfPiLo);
    return __builtin_signbit(x) ? -r : r;
  }
  return domain_error(x);
}

// acos(x) = pi/2 - asin(x) below 1/2 in magnitude; from 1/2 on 2 asin(s),
// s = sqrt((1 - x)/2), and for negative x pi less 2 asin(sqrt((1 + x)/2)).
extern "C" double acos(double x) {
  if (__builtin_expect(__builtin_isless(__builtin_fabs(x), 0.5), 1)) {
    const double z = x * x;
    return kHalfPiHi - (x - (kHalfPiLo - x * z * s_poly(z)));
  }
  if (__builtin_islessequal(__builtin_fabs(x), 1.0)) {
    if (x > 0) {
      const Twice t = twice_asin_root((1 - x) * 0.5);
      return t.head + t.rest;
    }
    const Twice t = twice_asin_root((1 + x) * 0.5);
    return (2 * kHalfPiHi - t.head) - (t.rest - 2 * kHalfPiLo);
  }
  return domain_error(x);
}
