// SPDX-License-Identifier: MIT
// tanh of a double. Below 0.55 in magnitude x + x z S(z), z = x^2, S a
// polynomial of degree 11 (odd_fit.py, within 2^-57.5 of the result). From
// 0.55 on musl's, renamed __musl_tanh: 1 - 2/(e^2|x| + 1) from
// its expm1, within 1 ulp there; below, where it divides expm1(-2|x|) by
// its sum with 2, it is 2 ulps off near 0.2.
#include "errno_rules.h"
#include "fma_paths.h"

extern "C" double __musl_tanh(double);

namespace {
// Made by odd_fit.py: fit error relative to tanh(x) 2^-57.5.
constexpr double kS[12] = {-0x15555555555555p-54, 0x11111111111109p-55, -0xdd0dd0dd0d399p-56,
                           0x1664f48822e9a5p-58,  -0x91371a9cdc939p-58, 0x75b4f180027a7p-59,
                           -0x17da25da5066b5p-62, 0x26a8f7f5484a1p-60,  -0xfa0e88dd3a2dp-60,
                           0x18c93b7d5aba25p-66,  -0x8d6f6f3b83029p-66, 0x841bc033f8195p-68};

// S(z) less its first term, over z: Estrin's scheme.
[[gnu::always_inline]] inline double s_rest(double z) {
  const double z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
  const double q0 = (kS[1] + z * kS[2]) + z2 * (kS[3] + z * kS[4]);
  const double q1 = (kS[5] + z * kS[6]) + z2 * (kS[7] + z * kS[8]);
  const double q2 = (kS[9] + z * kS[10]) + z2 * kS[11];
  return q0 + z4 * q1 + z8 * q2;
}

// x + x^3 kS[0] + x^5 s_rest(z). The fused copy carries x^3 kS[0], the
// largest correction (up to a tenth of x), in two parts, from the exact
// errors of its products: within 0.58 ulp over 2,000,000 arguments against
// MPFR. In the plain copy those errors come out 0 and the sum is within
// 0.93 ulp.
template <bool kFused>
[[gnu::always_inline]] inline double tanh_small(double x) {
  using minnow_math::mul_add;
  const double z = x * x, z_tail = mul_add<kFused>(x, x, -z);
  const double c = x * z, c_tail = mul_add<kFused>(x, z, -c) + x * z_tail;  // x^3
  const double t = c * kS[0], t_tail = mul_add<kFused>(c, kS[0], -t) + c_tail * kS[0];
  const double sum = x + t, lost = (x - sum) + t;  // |x| > |t|
  return sum + (lost + t_tail + c * z * s_rest(z));
}
MINNOW_FMA_PATHS(double, tanh_below, tanh_small, (double x), (x))
}  // namespace

extern "C" double tanh(double x) {
  if (__builtin_expect(__builtin_isless(__builtin_fabs(x), 0.55), 1)) {
    if (x == 0) return x;  // -0: the sum would be +0
    return tanh_below(x);
  }
  return __musl_tanh(x);
}
