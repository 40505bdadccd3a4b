// SPDX-License-Identifier: MIT
// minnow's long double asinl below 1/2 in magnitude, where musl's is up to
// 1.7 ulps off (2 ulps from the correctly rounded result, x near 1e-8,
// 0.0019, 0.24): asin(x) = x + x z S(z), z = x^2, with S a polynomial of
// degree 15 fitted over z in [0, 1/4] (odd_fit.py), to 2^-69 of
// asin(x); the tail is at most 4.5% of the result, so its own rounding is
// a small part of an ulp. Its terms from z^4 on are summed in pairs
// (Estrin's scheme), which shortens the chain of dependent operations.
// From 1/2 on, musl's.

#include "errno_rules.h"

extern "C" {
long double asinl(long double x);
long double __musl_asinl(long double x);
}

namespace {
// Made by odd_fit.py: fit error relative to asin(x) 2^-69.4.
constexpr long double kHead[4] = {0x5555555555555555p-65L, 0x9999999999999d65p-67L,
                                  0xb6db6db6db63a9c5p-68L, 0x7c71c71c77085a07p-68L};
constexpr double kTail[12] = {0x16e8ba2e2f8089p-58, 0x11c4ec5dfe81d9p-58, 0x39332c9d1c5bdp-56,
                              0x17a8b73dc1b007p-59, 0x13fa92e3923959p-59, 0x8a7bf5e7fe411p-58,
                              0x1c232290f7ae75p-60, 0x479b6bfb21a3fp-57,  -0x5906d9c0eec41p-59,
                              0x1b20b9dc229eb5p-58, -0x3bfbb064c952fp-55, 0x106c051be25377p-57};
}  // namespace

[[gnu::always_inline]] static inline long double asinl_value(long double x) {
  if (x != x) return x + x;  // (a relational test would raise invalid)
  long double ax = __builtin_fabsl(x);
  if (!(ax < 0.5L)) return __musl_asinl(x);
  if (ax < 0x1p-32L) return x;  // x^3/6 is below half an ulp
  const long double z = x * x, z2 = z * z, z4 = z2 * z2;
  const auto pair = [z](int i) { return kTail[i] + z * kTail[i + 1]; };
  const long double quad0 = pair(0) + z2 * pair(2), quad1 = pair(4) + z2 * pair(6),
                    quad2 = pair(8) + z2 * pair(10);
  const long double tail = (quad0 + z4 * quad1) + (z4 * z4) * quad2;
  const long double s = kHead[0] + z * (kHead[1] + z * (kHead[2] + z * (kHead[3] + z * tail)));
  return x + x * z * s;
}

// errno, as glibc sets it (errno_rules.h).
long double asinl(long double x) {
  if (__builtin_isgreater(__builtin_fabsl(x), 1.0L)) return minnow_math::domain_error(x);
  return asinl_value(x);
}
