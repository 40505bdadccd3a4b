// SPDX-License-Identifier: MIT
// fmod of floats: while |x/y| is below 2^24, x - n y with n = trunc(x/y),
// in double, where n y (n of at most 24 bits, y of 24) and the difference
// are exact; the rounded quotient can only make n one too large, which one
// step undoes. Elsewhere (infinite or NaN x, zero, infinite or NaN y,
// larger quotients) musl's fmodf, renamed __musl_fmodf, with errno as
// glibc sets it.
#include <stdint.h>

#include "errno_rules.h"

extern "C" float __musl_fmodf(float, float);

extern "C" float fmodf(float x, float y) {
  const uint32_t ax = __builtin_bit_cast(uint32_t, x) & 0x7fffffffu;
  const uint32_t ay = __builtin_bit_cast(uint32_t, y) & 0x7fffffffu;
  if (__builtin_expect(ax < 0x7f800000u && ay - 1 < 0x7f7fffffu, 1)) {  // x finite, y finite, not 0
    const double dx = x, dy = y, q = dx / dy;
    if (__builtin_expect(__builtin_fabs(q) < 0x1p24, 1)) {
      const double n = static_cast<double>(static_cast<int64_t>(q));  // toward zero
      double r = dx - n * dy;
      if (r == 0) return __builtin_copysignf(0.0f, x);
      if (__builtin_signbit(r) != __builtin_signbit(dx))  // n one too large
        r += __builtin_signbit(dx) == __builtin_signbit(dy) ? dy : -dy;
      return static_cast<float>(r);
    }
  }
  return minnow_math::checked(__musl_fmodf(x, y), x, y, minnow_math::kUnderflowIgnored);
}
