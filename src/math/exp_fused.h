/* SPDX-License-Identifier: MIT */
// The double-double exponential kernel of the functions' copies for
// processors with fused multiply-add (fma_paths.h; inline only into those):
// expm1 of a double (expm1_double.cpp) and the long double exponentials
// (exp_long.h). e^(xh + xl) = 2^k (s + rest) for |xh| < 11000, xl below an
// ulp of xh: x = n log(2)/128 + u with u as rh + rm, rh exact (log(2)/128
// in a 29-bit head, whose multiples are exact, and a tail), 2^(j/128) from
// exp2_double.cpp's table in two parts, e^u - 1 - u from its series to u^7
// (|u| <= 2^-8.5: within 2^-72). s = 2^(j/128) + 2^(j/128) rh is an exact
// two-sum; rest is below 2^-17 of it, rounded to about 2^-71 of s.
#pragma once

#include <stdint.h>

namespace minnow_math {

// 2^(j/128), j = 0..127, as a head and a tail (exp2_double.cpp).
extern const double kExp2Table128[128][2];

struct FusedExp {
  double s, rest;
  int k;
};

[[gnu::always_inline]] inline FusedExp fused_exp(double xh, double xl) {
  constexpr double kShift = 0x1.8p52;  // shifted - kShift rounds to a whole number
  const double shifted = __builtin_fma(xh, 0xb8aa3b295c17fp-44, kShift);  // 128/log(2)
  const double nf = shifted - kShift;
  const int64_t n = static_cast<int64_t>(__builtin_bit_cast(uint64_t, shifted) -
                                         __builtin_bit_cast(uint64_t, kShift));
  const double rh = __builtin_fma(-nf, 0x162e42ffp-36, xh);  // exact
  const double rm = __builtin_fma(-nf, -0xb8c21950d8713p-93, xl);
  const double u = rh + rm, u2 = u * u;
  const double q =
      u2 * (__builtin_fma(u, 1 / 6.0, 0.5) + u2 * (__builtin_fma(u, 1 / 120.0, 1 / 24.0) +
                                                   u2 * __builtin_fma(u, 1 / 5040.0, 1 / 720.0)));
  const double(&t)[2] = kExp2Table128[n & 127];
  const double a = t[0] * rh, a_lost = __builtin_fma(t[0], rh, -a);
  const double s = t[0] + a, s_lost = (t[0] - s) + a;  // |t[0]| > |a|
  return {s, s_lost + (a_lost + __builtin_fma(t[0], rm + q, t[1] * (1 + u))),
          static_cast<int>(n >> 7)};
}

}  // namespace minnow_math
