// tanh of a double. Below 0.55 in magnitude x + x z S(z), z = x^2, S a
// polynomial of degree 11 (odd_fit.py, within 2^-57.5 of the result; the
// x z S(z) part is at most a tenth of x, so the sum is within about 0.55
// ulp). From 0.55 on musl's, renamed __musl_tanh: 1 - 2/(e^2|x| + 1) from
// its expm1, within 1 ulp there; below, where it divides expm1(-2|x|) by
// its sum with 2, it is 2 ulps off near 0.2.
#include "errno_rules.h"

extern "C" double __musl_tanh(double);

namespace {
// Made by odd_fit.py: fit error relative to tanh(x) 2^-57.5.
constexpr double kS[12] = {-0x15555555555555p-54, 0x11111111111109p-55, -0xdd0dd0dd0d399p-56,
                           0x1664f48822e9a5p-58,  -0x91371a9cdc939p-58, 0x75b4f180027a7p-59,
                           -0x17da25da5066b5p-62, 0x26a8f7f5484a1p-60,  -0xfa0e88dd3a2dp-60,
                           0x18c93b7d5aba25p-66,  -0x8d6f6f3b83029p-66, 0x841bc033f8195p-68};

// S(z), Estrin's scheme
double s_poly(double z) {
  const double z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
  const double q0 = (kS[0] + z * kS[1]) + z2 * (kS[2] + z * kS[3]);
  const double q1 = (kS[4] + z * kS[5]) + z2 * (kS[6] + z * kS[7]);
  const double q2 = (kS[8] + z * kS[9]) + z2 * (kS[10] + z * kS[11]);
  return q0 + z4 * q1 + z8 * q2;
}
}  // namespace

extern "C" double tanh(double x) {
  if (__builtin_expect(__builtin_isless(__builtin_fabs(x), 0.55), 1)) {
    if (x == 0) return x;  // -0: x z S(z) would be +0, S being negative
    const double z = x * x;
    return x + x * z * s_poly(z);
  }
  return __musl_tanh(x);
}
