// SPDX-License-Identifier: MIT
// minnow's long double expl, expm1l, sinhl, coshl and tanhl, within 1 ulp
// of the correctly rounded result over the whole domain (musl's expm1l,
// sinhl, coshl and tanhl are 2 to thousands of ulps off: they round
// x*log2(e) to 64 bits and scale that error by x; its expl is slower).
//
// The kernel (exp_long.h) writes e^x = 2^k (1 + f + c) to about 2^-70 from
// a table of 2^(j/32) and e^u's series, |u| <= log(2)/64, with u exact in
// two parts. The functions then add the parts with exact two-term sums
// (Knuth's two-sum, Dekker's product) and round once, so the error is a
// little over half an ulp (0.5 to 0.82 measured against MPFR). powl and
// tgammal take 2^(wh + wl) from the same table (exp2_times).

#include "exp_long.h"

#include "errno_rules.h"

namespace minnow_math {

long double exp2_times(long double wh, long double wl, long double m) {
  if (wh > 16500) return m * 0x1p16383L * 0x1p16383L;   // overflow
  if (wh < -16600) return m * 0x1p-16445L * 0x1p-100L;  // underflow to zero
  const long double nf = (wh * 32 + kRound) - kRound;
  int n;
  asm("fistpl %0" : "=m"(n) : "t"(nf) : "st");  // nf is whole: no rounding-mode change
  long double t, tl;
  two_sum(wh - nf * 0.03125L, wl, t, tl);  // wh - n/32 is exact
  // u = (t + tl) log(2), |u| <= log(2)/64: its rounding is below 2^-70 of e^u
  const long double uh = t * kLn2;
  ExpParts a;
  exp_table_parts(n & 31, uh, tl * kLn2 + t * kLn2Tail, a.f, a.c);
  return scale2(m * one_plus(a), n >> 5);  // m 2^(t + tl) 2^k
}

// The table of 2^(j/32) for the exponential kernel (exp_long.h).
namespace exp_table {
// Made by exp_long_table.py: 2^(j/32) = hi + lo for j = -32 ... 32.
const double kExp2Table[65][2] = {
    {0x1p-1, 0.0},
    {0x82cd8699p-32, -0xa7a8bc5183ab7p-85},
    {0x10b5586dp-29, -0xcede13ace8da9p-86},
    {0x88980e81p-32, -0xda4af5b1440e5p-85},
    {0x22e57079p-30, -0x15742919041b9dp-88},
    {0x8ea4398bp-32, 0x117354f00b7005p-86},
    {0x2470f4ddp-30, -0xa9dc7993e0525p-85},
    {0x94f4efa9p-32, -0x108f69ed175053p-92},
    {0x4c1bf829p-31, -0x1c91d5a42e54b7p-86},
    {0x4dc69cddp-31, -0x5563558ebaafdp-85},
    {0x9ef53261p-32, -0x372f77292fb77p-83},
    {0xa2704303p-32, 0xc4968189b7a05p-88},
    {0x52ff6b55p-31, -0x9d5d8e2bc685p-81},
    {0xa9a15ab5p-32, -0x1583f107abe1dbp-88},
    {0x56ac1f75p-31, 0x8542958c93015p-85},
    {0x5891fac1p-31, -0x5aa7b4e0f05f9p-85},
    {0x2d413ccdp-30, -0x18866dee9a09d9p-90},
    {0xb8fbaf47p-32, 0xc5f73dd2370f3p-85},
    {0xbd08a39fp-32, 0x2c061b5f54409p-83},
    {0x60962665p-31, 0x199c25159f115fp-86},
    {0xc5672a11p-32, 0x5506dadd3e2adp-84},
    {0x64dcdec3p-31, 0xdc5e4f4501c3fp-85},
    {0xce248c15p-32, 0x7e12038f88d61p-86},
    {0x69540ec9p-31, -0x1daa374bdbb6e3p-89},
    {0xd744fccbp-32, -0xa58a542f1965dp-86},
    {0x1b7f76f3p-29, -0x1286e455613df9p-87},
    {0x383337bbp-30, 0x154a7088832c4bp-87},
    {0xe5b906e7p-32, 0x7c8348a81e5e9p-84},
    {0x1d5818ddp-29, -0x116de36897e945p-87},
    {0x3bf92e67p-30, -0x8c9428d2e6a79p-86},
    {0xf5257d15p-32, 0x921b30b1ee743p-86},
    {0xfa83b2dbp-32, 0x1c8a80ce9f096fp-86},
    {0x1p0, 0.0},
    {0x82cd8699p-31, -0xa7a8bc5183ab7p-84},
    {0x10b5586dp-28, -0xcede13ace8da9p-85},
    {0x88980e81p-31, -0xda4af5b1440e5p-84},
    {0x22e57079p-29, -0x15742919041b9dp-87},
    {0x8ea4398bp-31, 0x117354f00b7005p-85},
    {0x2470f4ddp-29, -0xa9dc7993e0525p-84},
    {0x94f4efa9p-31, -0x108f69ed175053p-91},
    {0x4c1bf829p-30, -0x1c91d5a42e54b7p-85},
    {0x4dc69cddp-30, -0x5563558ebaafdp-84},
    {0x9ef53261p-31, -0x372f77292fb77p-82},
    {0xa2704303p-31, 0xc4968189b7a05p-87},
    {0x52ff6b55p-30, -0x9d5d8e2bc685p-80},
    {0xa9a15ab5p-31, -0x1583f107abe1dbp-87},
    {0x56ac1f75p-30, 0x8542958c93015p-84},
    {0x5891fac1p-30, -0x5aa7b4e0f05f9p-84},
    {0x2d413ccdp-29, -0x18866dee9a09d9p-89},
    {0xb8fbaf47p-31, 0xc5f73dd2370f3p-84},
    {0xbd08a39fp-31, 0x2c061b5f54409p-82},
    {0x60962665p-30, 0x199c25159f115fp-85},
    {0xc5672a11p-31, 0x5506dadd3e2adp-83},
    {0x64dcdec3p-30, 0xdc5e4f4501c3fp-84},
    {0xce248c15p-31, 0x7e12038f88d61p-85},
    {0x69540ec9p-30, -0x1daa374bdbb6e3p-88},
    {0xd744fccbp-31, -0xa58a542f1965dp-85},
    {0x1b7f76f3p-28, -0x1286e455613df9p-86},
    {0x383337bbp-29, 0x154a7088832c4bp-86},
    {0xe5b906e7p-31, 0x7c8348a81e5e9p-83},
    {0x1d5818ddp-28, -0x116de36897e945p-86},
    {0x3bf92e67p-29, -0x8c9428d2e6a79p-85},
    {0xf5257d15p-31, 0x921b30b1ee743p-85},
    {0xfa83b2dbp-31, 0x1c8a80ce9f096fp-85},
    {0x1p1, 0.0},
};
// largest error relative to 2^(j/32): 2^-87.2
}  // namespace exp_table

}  // namespace minnow_math

using namespace minnow_math;

extern "C" {
long double expl(long double x);
long double __musl_expl(long double x);
long double expm1l(long double x);
long double sinhl(long double x);
long double coshl(long double x);
long double tanhl(long double x);
}

namespace {
// e^x - 1 = hi + lo, lo below an ulp of hi, for |x| <= 70. The FMA copy
// takes the fused kernel from |x| = 0.7 on, where k is not 0 and e^x - 1
// is at least half of e^x or 1 (the fused kernel's small part is rounded
// to about 2^-71 of e^x, too coarse for e^x - 1 near 0).
template <bool kFused>
[[gnu::always_inline]] inline void expm1_parts(long double x, long double &hi, long double &lo) {
  ExpParts e;
  if constexpr (kFused)
    e = __builtin_fabsl(x) >= 0.7L ? exp_parts_fused(x) : exp_parts(x, true);
  else
    e = exp_parts(x, true);
  if (e.k == 0) {
    fast_two_sum(e.f, e.c, hi, lo);
    return;
  }
  // 2^k (1 + f + c) - 1 = 2^k f + (2^k - 1) + 2^k c; 2^k - 1 is exact for
  // -64 <= k <= 63. Above, the -1 joins the low part; below, 2^k (1 + f)
  // is added to -1.
  long double scale = pow2(e.k), s, err, rest = scale * e.c;
  if (e.k > 63) {
    two_sum(scale * e.f, scale, s, err);
    rest -= 1.0L;
  } else if (e.k < -64) {
    two_sum(-1.0L, scale + scale * e.f, s, err);
  } else {
    two_sum(scale * e.f, scale - 1.0L, s, err);
  }
  fast_two_sum(s, err + rest, hi, lo);
}

// e^|x| / 2 for |x| up to overflow, scaled in two steps so that 2^(k-1)
// itself never overflows before the product does.
template <bool kFused>
[[gnu::always_inline]] inline long double half_exp_large(long double ax) {
  if (ax > 11357.3L) return ax * 0x1p16383L;  // overflows, raising the flags
  ExpParts a = exp_parts_of<kFused>(ax);
  return (one_plus(a) * pow2(a.k - 3)) * 4.0L;
}

// (e^|x| + sign e^-|x|) / 2 for |x| < 23, from one exponential: with
// e^|x| = 2^k (1 + f + c), e^-|x| = 2^-k (1 + g), g = -(f + c) / (1 + f + c).
// One rounded division gives g to 2^-63; e^-|x| is at most e^-1 of e^|x|
// and |g| < 0.42 here, so that error stays below a fifth of an ulp of the
// result.
template <bool kFused>
[[gnu::always_inline]] inline long double half_exp_pair(long double ax, long double sign) {
  ExpParts a = exp_parts_of<kFused>(ax);
  long double up = pow2(a.k - 1), down = sign * pow2(-a.k - 1);
  if (ax >= 2) {
    // e^-|x| < 0.02 e^|x|: 2^-k / (1 + f + c) rounded is enough
    long double s, err;
    fast_two_sum(1.0L, a.f, s, err);
    const long double tail = err + a.c;
    return up * s + (up * tail + down / (s + tail));
  }
  long double g = -(a.f + a.c) / (1.0L + (a.f + a.c)), s1, e1, s2, e2, s3, e3;
  two_sum(up, down, s1, e1);
  two_sum(s1, up * a.f, s2, e2);
  fast_two_sum(s2, down * g, s3, e3);  // |down g| < e^-1 |up| / 2 < |s2|
  return s3 + (((e1 + e2) + e3) + up * a.c);
}
}  // namespace

// e^x = 2^k (1 + f + c), rounded once where the result is normal.
template <bool kFused>
[[gnu::always_inline]] static inline long double expl_value(long double x) {
  if (x != x) return x + x;
  if (x > 11357) return x * 0x1p16383L;  // overflow; +inf itself
  if (x < -11400) return x == -__builtin_infl() ? 0.0L : 0x1p-16445L * 0x1p-100L;  // underflow
  if (__builtin_fabsl(x) < 0x1p-65L) return 1.0L + x;  // rounds to 1, raising inexact
  ExpParts e = exp_parts_of<kFused>(x);
  return scale2(one_plus(e), e.k);
}

// musl's functions that use e^x (erfl, tgammal) call it under this name,
// which reports nothing in errno (errno.cpp).
long double __musl_expl(long double x) { return expl_value<false>(x); }

template <bool kFused>
[[gnu::always_inline]] static inline long double expm1l_value(long double x) {
  if (x != x) return x + x;
  if (x > 11357.3L) return x * 0x1p16383L;  // overflow
  if (x < -46) return -1.0L + 0x1p-100L;    // e^x below half an ulp of 1
  long double ax = x < 0 ? -x : x;
  if (ax < 0x1p-65L) return x;  // e^x - 1 = x + x^2/2 rounds to x
  if (x > 70) {
    ExpParts e = exp_parts_of<kFused>(x);
    return (one_plus(e) * pow2(e.k - 2)) * 4.0L;
  }
  long double hi, lo;
  expm1_parts<kFused>(x, hi, lo);
  return hi + lo;
}

template <bool kFused>
[[gnu::always_inline]] static inline long double sinhl_value(long double x) {
  if (x != x) return x + x;
  long double ax = x < 0 ? -x : x, r;
  if (ax < 0.5L) {
    // Taylor's series to x^19, within 2^-70 of sinh here; the tail is at
    // most x^2/24 of the result, so its rounding is a small part of an ulp.
    if (ax < 0x1p-32L) return x;
    long double z = x * x;
    return x + x * z * sinh_tail(z);
  }
  if (ax < 23)
    r = half_exp_pair<kFused>(ax, -1.0L);
  else
    r = half_exp_large<kFused>(ax);  // e^-|x| is below 2^-66 of the result
  return x < 0 ? -r : r;
}

template <bool kFused>
[[gnu::always_inline]] static inline long double coshl_value(long double x) {
  if (x != x) return x * x;
  long double ax = x < 0 ? -x : x;
  return ax < 23 ? half_exp_pair<kFused>(ax, 1.0L) : half_exp_large<kFused>(ax);
}

// tanh(x) = (e^2x - 1) / (e^2x + 1); near 0 sinh/cosh by their series.
template <bool kFused>
[[gnu::always_inline]] inline long double tanhl_value(long double x) {
  if (x != x) return x + x;
  long double ax = x < 0 ? -x : x, r;
  if (ax < 0x1p-33L) return x;  // x^3/3 is below half an ulp
  if (ax >= 23) {
    r = 1.0L - 0x1p-100L;  // rounds to 1, raising inexact
  } else if (ax < 0.5L) {
    // (x + s) / (1 + c) = x + (s - x c) / (1 + c), s and c the series' tails
    long double z = x * x;
    long double s = ax * z * sinh_tail(z), c = z * cosh_tail(z);
    r = ax + (s - ax * c) / (1.0L + c);
  } else {
    long double h, l, dh, dl;
    expm1_parts<kFused>(2 * ax, h, l);
    two_sum(h, 2.0L, dh, dl);
    dl += l;
    if (ax >= 2) {
      // 1 - 2/(dh + dl), 2/(dh + dl) < 0.036: one rounded division is enough
      const long double g = 2.0L / dh;
      r = (1.0L - g) + 0.5L * g * g * dl;
    } else {
      // (h + l) / (dh + dl) = q + the remainder over dh; 1/dh = (1 - q)/2,
      // closely enough for the remainder, as 1 - q > 0.036
      long double p, pe, q = h / dh;
      two_prod(q, dh, p, pe);
      r = q + ((((h - p) - pe) + l) - q * dl) * (0.5L * (1.0L - q));
    }
  }
  return x < 0 ? -r : r;
}

// errno, as glibc sets it (errno_rules.h).
// Each in two copies, the one for processors with FMA on the fused kernel.
namespace {
MINNOW_FMA_PATHS(long double, expl_any, expl_value, (long double x), (x))
MINNOW_FMA_PATHS(long double, sinhl_any, sinhl_value, (long double x), (x))
MINNOW_FMA_PATHS(long double, coshl_any, coshl_value, (long double x), (x))
MINNOW_FMA_PATHS(long double, expm1l_any, expm1l_value, (long double x), (x))
MINNOW_FMA_PATHS(long double, tanhl_any, tanhl_value, (long double x), (x))
}  // namespace
long double tanhl(long double x) { return tanhl_any(x); }
MINNOW_MATH_REPORTING_1(long double, expl, expl_any, kUnderflowToZero)
MINNOW_MATH_REPORTING_1(long double, expm1l, expm1l_any, kUnderflowIgnored)
MINNOW_MATH_REPORTING_1(long double, sinhl, sinhl_any, kUnderflowIgnored)
MINNOW_MATH_REPORTING_1(long double, coshl, coshl_any, kUnderflowIgnored)
