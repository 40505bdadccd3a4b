/* SPDX-License-Identifier: MIT */
// minnow's long double logarithm kernel: log(x) and log2(x) to about 2^-80
// of the result, as two parts, for powl, the gamma functions and the log1p
// family. Inline, so that its parts stay in x87 registers: passing long
// doubles through memory costs as much as the kernel's arithmetic.
//
// x = 2^m v, v in [1, 2). The 7 bits of v after the point pick invc, a
// 16-bit approximation of 1/v, and t = log(1/invc) from a table
// (log_long_table.py), so that log(x) = m log(2) + t + log(1 + r) with
// r = v invc - 1 in [-2^-8, 2^-7]. r is exact in two parts (v's 16-bit head
// times invc has 32 bits, its 48-bit rest times invc 64), and log(1 + r) is
// r - r^2/2 + r^3 q(r) with r^2 exact. The terms above 2^-15 of the result
// are added with exact two-term sums, the rest rounded. Nothing divides,
// and the significand and the exponent are read with integer loads: an x87
// value rebuilt in memory from pieces would stall the load that reads it
// back.

#pragma once

#include "exp_long.h"

namespace minnow_math {

namespace log_table {
// The table and q's coefficients (log_long.cpp, from log_long_table.py).
extern const float kInvC[128];      // invc 2^-15
extern const double kLogC[128][2];  // t as a double-double
extern const long double kQ[2];
extern const double kQTail[6];
constexpr unsigned kHalved = 53;  // from this bucket on, t has log(2) taken off and m one added
constexpr long double kLn2Hi = 0xb17217f7d1cfp-48L;       // log(2) to 48 bits: m kLn2Hi is exact
constexpr long double kLn2Lo = 0xf35793c7673007e6p-113L;  // the rest, to 64 bits

}  // namespace log_table

// log(x) = hi + lo for a finite x > 0.
[[gnu::always_inline]] inline void log_kernel(long double x, long double &hi, long double &lo) {
  using namespace log_table;
  LongDoubleBits u;
  u.x = x;
  int m = u.bits.exponent - 16383;
  if (u.bits.exponent == 0) {  // subnormal: make it normal first
    u.x = x * 0x1p64L;
    m = u.bits.exponent - 16383 - 64;
  }
  const unsigned long long significand = u.bits.significand;
  const unsigned i = (significand >> 56) & 127;
  m += i >= kHalved;
  const long double invc = kInvC[i];  // times 2^-15
  // v = head 2^-15 + rest 2^-63
  const long double head = static_cast<long double>(static_cast<int>(significand >> 48));
  const long double rest =
      static_cast<long double>(static_cast<long long>(significand & 0xffffffffffffull)) * 0x1p-48L;
  const long double rh = head * invc - 1.0L;  // exact: the product has 32 bits, near 1
  const long double rl = rest * invc;         // exact: 48 bits by 16
  long double r, rt, p, pe, s, e, s2, e2;
  two_sum(rh, rl, r, rt);  // they may cancel: r + rt is r itself, normalised
  const long double q =
      kQ[0] +
      r * (kQ[1] + r * (kQTail[0] +
                        r * (kQTail[1] +
                             r * (kQTail[2] + r * (kQTail[3] + r * (kQTail[4] + r * kQTail[5]))))));
  square(r, p, pe);
  const long double mf = static_cast<long double>(m);
  // the terms below 2^-15 of the result
  const long double tail = ((rt - (0.5L * pe + r * rt)) + r * p * q) +
                           (mf * kLn2Lo + static_cast<long double>(kLogC[i][1]));
  // Then the rest, each smaller than the sum so far (|m log(2) + t| > 2^-7.5 > |r|
  // unless it is 0, and r^2/2 < 2^-8 r): m log(2)'s head and t's are exact
  // multiples of 2^-48.
  fast_two_sum(mf * kLn2Hi + static_cast<long double>(kLogC[i][0]), r, s, e);
  fast_two_sum(s, -0.5L * p, s2, e2);
  fast_two_sum(s2, (tail + e) + e2, hi, lo);
}

// log2(x) = hi + lo to about 2^-80 of it, for a finite x > 0.
[[gnu::always_inline]] inline void log2_parts(long double x, long double &hi, long double &lo) {
  long double h, l, p, pe;
  log_kernel(x, h, l);
  two_prod(h, kLog2e, p, pe);
  two_sum(p, pe + (h * kLog2eTail + l * kLog2e), hi, lo);
}

// log(h + l) = hi + lo for h > 0 finite and |l| below an ulp of h.
[[gnu::always_inline]] inline void log_parts(long double h, long double l, long double &hi,
                                             long double &lo) {
  log_kernel(h, hi, lo);
  lo += l / h;  // log(h + l) = log(h) + l/h
}

// log_double.cpp's buckets: invc, and log(c) as a head (a multiple of
// 2^-42) and a tail.
extern const double kLogTable128[128][3];

// log_parts for 2^-1000 < h < 2^1000 in double arithmetic with fused
// multiply-add, for the functions' copies on processors with FMA
// (fma_paths.h; inline only into those): h + l as two doubles (the second
// rounded, far below the result's ulp), y = 2^k z with z's bucket from
// log_double.cpp's table, r = z invc - 1 exact as p - 1 plus p's rounding
// error and the scaled tail, log(1 + r) = r - r^2/2 + r^3 q(r): r^2 exact in
// two parts, q of degree 5 (log_long_table.py's second fit, 2^-72.3).
// k log(2) + log(c), r and -r^2/2 are added with exact two-sums, the rest
// (below 2^-16 of the result) rounded; no x87 chain, no division.
// The same for yh + yl given as two doubles (|yl| below an ulp of yh,
// 2^-1000 < yh < 2^1000).
[[gnu::always_inline]] inline void log_dd_fused(double yh, double yl, long double &hi,
                                                long double &lo) {
  constexpr double kQ[6] = {0x15555555555555p-54, -0x1fffffffffffddp-55, 0x666666663567fp-53,
                            -0x2aaaaaab89a09p-52, 0x12493d4352e58bp-55,  -0x1fff66e5f85bb7p-56};
  constexpr double kLn2Head42 = 0x2c5c85fdf47p-42, kLn2Tail42 = 0x1ef35793c7673p-93;
  const unsigned long long bits = __builtin_bit_cast(unsigned long long, yh);
  const unsigned long long from = bits - 0x3fe6b00000000000;  // z from 0x1.6bp-1
  const double(&row)[3] = kLogTable128[(from >> 45) & 127];
  const long long ki = static_cast<long long>(from) >> 52;
  const double z = __builtin_bit_cast(double, bits - (from & (0xfffull << 52)));
  const double p = z * row[0];
  const double rh = p - 1;  // exact: p is within 2^-7 of 1
  const double unscale =
      __builtin_bit_cast(double, static_cast<unsigned long long>(1023 - ki) << 52);
  const double e = __builtin_fma(yl * unscale, row[0], __builtin_fma(z, row[0], -p));
  const double r = rh + e;
  const double sq = rh * rh, sq_lost = __builtin_fma(rh, rh, -sq) + (2 * rh + e) * e;  // r^2
  const double r2 = r * r;
  const double q = __builtin_fma(
      r2 * r2, __builtin_fma(r, kQ[5], kQ[4]),
      __builtin_fma(r2, __builtin_fma(r, kQ[3], kQ[2]), __builtin_fma(r, kQ[1], kQ[0])));
  const double head = __builtin_fma(static_cast<double>(ki), kLn2Head42, row[1]);  // exact
  const double s1 = head + rh, l1 = (head - s1) + rh;  // |head| >= |rh| where head is not 0
  const double half = -0.5 * sq;                       // exact
  const double s2 = s1 + half, l2 = (s1 - s2) + half;  // |s1| > |half|
  const double tail = ((l1 + l2) + (e - 0.5 * sq_lost)) +
                      (__builtin_fma(static_cast<double>(ki), kLn2Tail42, row[2]) + r * r2 * q);
  const long double sh = s2, st = tail;
  hi = sh + st;
  lo = (sh - hi) + st;
}

[[gnu::always_inline]] inline void log_parts_fused(long double h, long double l, long double &hi,
                                                   long double &lo) {
  const double yh = static_cast<double>(h);
  log_dd_fused(yh, static_cast<double>((h - yh) + l), hi, lo);
}

// log_parts, through the fused kernel in the FMA copy where it applies.
template <bool kFused>
[[gnu::always_inline]] inline void log_parts_of(long double h, long double l, long double &hi,
                                                long double &lo) {
  if constexpr (kFused) {
    if (h > 0x1p-1000L && h < 0x1p1000L) {
      log_parts_fused(h, l, hi, lo);
      return;
    }
  }
  log_parts(h, l, hi, lo);
}

}  // namespace minnow_math
