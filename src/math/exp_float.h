/* SPDX-License-Identifier: MIT */
// e^x and 2^x of a float, in double: t = x * 32/log(2) (or x * 32) is
// split into k + f with k whole and |f| <= 1/2, and the result is
// 2^(k/32) e^(f log(2)/32): 2^(k mod 32 / 32) from a table of 32 doubles
// with 2^(k div 32) added to its exponent, and e^r - 1 for |r| <= log(2)/64
// from its Taylor polynomial to r^4 (the first omitted term is below 2^-39
// of the result). One rounding to float: within 1 ulp, nearly always the
// correctly rounded result; a result beyond the float range overflows or
// underflows in that rounding, with the flags it raises.
#pragma once

#include <stdint.h>

#include "fma_paths.h"

namespace minnow_math {

// 2^(j/32), j = 0..31, as the bits of the nearest doubles.
constexpr uint64_t kExp2Table[32] = {
    0x3ff0000000000000, 0x3ff059b0d3158574, 0x3ff0b5586cf9890f, 0x3ff11301d0125b51,
    0x3ff172b83c7d517b, 0x3ff1d4873168b9aa, 0x3ff2387a6e756238, 0x3ff29e9df51fdee1,
    0x3ff306fe0a31b715, 0x3ff371a7373aa9cb, 0x3ff3dea64c123422, 0x3ff44e086061892d,
    0x3ff4bfdad5362a27, 0x3ff5342b569d4f82, 0x3ff5ab07dd485429, 0x3ff6247eb03a5585,
    0x3ff6a09e667f3bcd, 0x3ff71f75e8ec5f74, 0x3ff7a11473eb0187, 0x3ff82589994cce13,
    0x3ff8ace5422aa0db, 0x3ff93737b0cdc5e5, 0x3ff9c49182a3f090, 0x3ffa5503b23e255d,
    0x3ffae89f995ad3ad, 0x3ffb7f76f2fb5e47, 0x3ffc199bdd85529c, 0x3ffcb720dcef9069,
    0x3ffd5818dcfba487, 0x3ffdfc97337b9b5f, 0x3ffea4afa2a490da, 0x3fff50765b6e4540};

// 2^(t/32) for |t| < 2^45, to about 2^-39 of it, where it is a normal
// double.
template <bool kFused = false>
[[gnu::always_inline]] inline double exp2_over_32(double t) {
  constexpr double kShift = 0x1.8p52;  // t + kShift rounds t to a whole number
  const double shifted = t + kShift;
  const double k = shifted - kShift;
  const int64_t ki = static_cast<int64_t>(__builtin_bit_cast(uint64_t, shifted) -
                                          __builtin_bit_cast(uint64_t, kShift));
  const double r = (t - k) * 0x1.62e42fefa39efp-6;  // log(2)/32
  const double r2 = r * r;
  const double p = mul_add<kFused>(r2, mul_add<kFused>(r, 1 / 6.0, 0.5) + r2 * (1 / 24.0), r);
  const double scale = __builtin_bit_cast(
      double, kExp2Table[ki & 31] + (static_cast<uint64_t>(ki >> 5) << 52));
  return mul_add<kFused>(scale, p, scale);
}

// e^y for |y| < 2^39 log(2), to about 2^-39 of it, where it is a normal
// double.
template <bool kFused = false>
[[gnu::always_inline]] inline double exp_of_double(double y) {
  return exp2_over_32<kFused>(y * 0x1.71547652b82fep+5);  // 32/log(2)
}

// e^x or 2^x beyond the range where the result is a float other than 0
// and infinity: an infinity or NaN, or the overflow or underflow.
inline float exp_out_of_range(float x) {
  if (x != x) return x + x;
  if (x > 0) return x == __builtin_inff() ? x : 0x1p100f * 0x1p100f;  // overflow
  return x == -__builtin_inff() ? 0.0f : 0x1p-100f * 0x1p-100f;      // underflow
}

template <bool kFused = false>
[[gnu::always_inline]] inline float exp_of_float(float x) {
  if (__builtin_isless(x, 89.0f) && __builtin_isgreater(x, -104.0f))
    return static_cast<float>(exp_of_double<kFused>(x));
  return exp_out_of_range(x);
}
template <bool kFused = false>
[[gnu::always_inline]] inline float exp2_of_float(float x) {
  if (__builtin_isless(x, 128.0f) && __builtin_isgreater(x, -151.0f))
    return static_cast<float>(exp2_over_32<kFused>(static_cast<double>(x) * 32));
  return exp_out_of_range(x);
}

}  // namespace minnow_math
