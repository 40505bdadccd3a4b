// SPDX-License-Identifier: MIT
// sin, cos and sincos of a float, in double: x = n*pi/2 + y (|y| <= pi/4
// and a little, exact enough: rem_pio2.cpp's steps, the short one inline),
// then the polynomial of y that n's low bit picks (sin or cos, to 2^-35 of
// the result or better), signed by n's next bit. (Computing both and
// choosing without a branch measured slower than the compiler's branch,
// even on arguments spread over every quadrant.) The result rounds once to float: within 1
// ulp, nearly always the correctly rounded one. An infinity is a domain
// error (EDOM), as in glibc. (A file of its own, so that programs calling
// the double functions carry none of its constants.) Each function has a
// copy for processors with FMA (fma_paths.h), where the compiler fuses the
// polynomials' and the reduction's a*b + c.
#include <stdint.h>

#include "errno_rules.h"
#include "fma_paths.h"

using minnow_math::not_finite;
using minnow_math::tiny;

extern "C" {
int __rem_pio2f(float x, double *y);
float sinf(float x);
float cosf(float x);
void sincosf(float x, float *s, float *c);
}

namespace {

uint32_t magnitude(float x) { return __builtin_bit_cast(uint32_t, x) << 1 >> 1; }
constexpr uint32_t kPiOver4Float = 0x3f490fdb;  // pi/4 rounded up
constexpr uint32_t kInfinityFloat = 0x7f800000;

// sin(y) and cos(y) for |y| <= pi/4 + 2^-19, z = y*y: polynomials in z
// fitted on Chebyshev nodes (sincos_float_fit.py), to 2^-35.7 and 2^-42 of
// the result, evaluated in pairs for a short dependency chain.
[[gnu::always_inline]] inline double sin_poly(double y, double z) {
  const double z2 = z * z;
  return y + y * z *
                 ((-0x1.555555545e098p-3 + z * 0x1.11110def2b20dp-7) +
                  z2 * (-0x1.a013a78fb20dcp-13 + z * 0x1.6dbe06ea40feap-19));
}
[[gnu::always_inline]] inline double cos_poly(double z) {
  const double z2 = z * z;
  return 1 + z * ((-0x1.fffffffffe697p-2 + z * 0x1.555555514f722p-5) +
                  z2 * ((-0x1.6c16bae5e936ap-10 + z * 0x1.a01298d3b31f6p-16) +
                        z2 * -0x1.2474e092e25bfp-22));
}

// x = n*pi/2 + y: n, and y in *y. Below 2^20, pi/2 in two parts leaves y
// within 2^-70 of the truth, which is at least 2^-29 from 0 for a float
// there; above, rem_pio2.cpp's reduction.
[[gnu::always_inline]] inline int reduce(float x, double *y) {
  const double d = x;
  if (__builtin_fabs(d) < 0x1p20) {
    const double n = d * 0x1.45f306dc9c883p-1 + 0x1.8p52 - 0x1.8p52;  // round(x * 2/pi)
    *y = (d - n * 0x1.921fb544p+0) - n * 0x1.0b4611a626331p-34;
    return static_cast<int>(n);
  }
  return __rem_pio2f(x, y);
}

// The polynomial n's low bit picks, with the sign of n's next bit.
[[gnu::always_inline]] inline float quadrant(double sine, double cosine, int n) {
  const uint64_t s = __builtin_bit_cast(uint64_t, sine), c = __builtin_bit_cast(uint64_t, cosine);
  const uint64_t picked = n & 1 ? c : s, sign = static_cast<uint64_t>(n & 2) << 62;
  return static_cast<float>(__builtin_bit_cast(double, picked ^ sign));
}
template <bool>
[[gnu::always_inline]] inline float sin_body(float x) {
  const uint32_t m = magnitude(x);
  if (m < 0x39800000) return tiny(x);  // |x| < 2^-12
  if (m >= kInfinityFloat) return not_finite(x);
  double y;
  const int n = m <= kPiOver4Float ? (y = x, 0) : reduce(x, &y);
  const double z = y * y;
  return quadrant(sin_poly(y, z), cos_poly(z), n);
}

template <bool>
[[gnu::always_inline]] inline float cos_body(float x) {
  const uint32_t m = magnitude(x);
  if (m < 0x39800000) {  // |x| < 2^-12: 1, inexact unless x is 0
    volatile float flag = x + 0x1p100f;
    (void)flag;
    return 1.0f;
  }
  if (m >= kInfinityFloat) return not_finite(x);
  double y;
  const int n = m <= kPiOver4Float ? (y = x, 0) : reduce(x, &y);
  const double z = y * y;
  return quadrant(cos_poly(z), -sin_poly(y, z), n);
}

template <bool>
[[gnu::always_inline]] inline void sincos_body(float x, float *s, float *c) {
  const uint32_t m = magnitude(x);
  if (m < 0x39800000) {
    *s = tiny(x);
    *c = 1.0f;
    return;
  }
  if (m >= kInfinityFloat) {
    *s = *c = not_finite(x);
    return;
  }
  double y;
  const int n = m <= kPiOver4Float ? (y = x, 0) : reduce(x, &y);
  const double z = y * y, sine = sin_poly(y, z), cosine = cos_poly(z);
  *s = quadrant(sine, cosine, n);
  *c = quadrant(cosine, -sine, n);
}

MINNOW_FMA_PATHS(float, sin_any, sin_body, (float x), (x))
MINNOW_FMA_PATHS(float, cos_any, cos_body, (float x), (x))
MINNOW_FMA_PATHS(void, sincos_any, sincos_body, (float x, float *s, float *c), (x, s, c))
}  // namespace

float sinf(float x) { return sin_any(x); }
float cosf(float x) { return cos_any(x); }
void sincosf(float x, float *s, float *c) { sincos_any(x, s, c); }
