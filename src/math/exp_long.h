/* SPDX-License-Identifier: MIT */
// The pieces minnow's long double exponential and logarithm functions share:
// exact two-term arithmetic on the x87's 64-bit significand, and the
// exponential kernel (the logarithm kernel is in log_long.h).
#pragma once

#include "exp_fused.h"
#include "fma_paths.h"

namespace minnow_math {

// s + e = a + b exactly, s the rounded sum (Knuth).
inline void two_sum(long double a, long double b, long double &s, long double &e) {
  s = a + b;
  long double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// s + e = a + b exactly, s the rounded sum, for |a| >= |b| or a = 0 (Dekker).
inline void fast_two_sum(long double a, long double b, long double &s, long double &e) {
  s = a + b;
  e = b - (s - a);
}

// a = h + l, each with at most 32 significant bits (Veltkamp).
inline void split(long double a, long double &h, long double &l) {
  long double s = a * 0x1.00000001p32L;
  h = s - (s - a);
  l = a - h;
}

// p + e = a * b exactly, p the rounded product (Dekker).
inline void two_prod(long double a, long double b, long double &p, long double &e) {
  long double ah, al, bh, bl;
  split(a, ah, al);
  split(b, bh, bl);
  p = a * b;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// p + e = a * a exactly.
inline void square(long double a, long double &p, long double &e) {
  long double ah, al;
  split(a, ah, al);
  p = a * a;
  e = ((ah * ah - p) + 2 * ah * al) + al * al;
}

// An x87 long double's fields: the 64-bit significand with its integer
// bit, and the sign with the 15-bit biased exponent.
union LongDoubleBits {
  long double x;
  struct {
    unsigned long long significand;
    unsigned short exponent;
  } bits;
};

// 2^n for -16382 <= n <= 16383. Within a double's range it is a double's
// bits: an x87 value rebuilt in memory from its two fields would stall
// the load that reads it back.
inline long double pow2(int n) {
  if (n >= -1022 && n <= 1023)
    return static_cast<long double>(
        __builtin_bit_cast(double, static_cast<unsigned long long>(n + 1023) << 52));
  LongDoubleBits u;
  u.bits.significand = 1ull << 63;
  u.bits.exponent = static_cast<unsigned short>(n + 16383);
  return u.x;
}

constexpr long double kRound = 0x1.8p63L;  // (p + kRound) - kRound rounds p to a whole number
constexpr long double kLn2 = 0xb.17217f7d1cf79acp-4L;
constexpr long double kLn2Tail = -0x3.61c4c67fc0d0950cp-68L;   // log(2) - kLn2
constexpr long double kLog2e = 0x1.71547652b82fe178p+0L;       // log2(e) to 64 bits
constexpr long double kLog2eTail = -0x8.2f0025f2dc582eep-68L;  // the rest

// e^x = 2^k (1 + f + c), |f| < 1, c a small correction (below 2^-7 of f),
// for |x| < 11400; with keep_small, k = 0 while |x log2(e)| < 0.99, so that
// e^x - 1 is f + c itself near 0 (no cancellation against 2^k - 1).
//
// x = (32 k + j) log(2)/32 + u, |u| <= log(2)/64: u is exact in two parts
// (log(2)/32 in a 40-bit head, whose multiples are exact, and a 64-bit
// tail), 2^(j/32) = hi + lo comes from a table (exp_long_table.py: hi has
// 32 bits) and e^u - 1 from its Taylor series to u^8 (within 2^-77). f is
// hi - 1 + hi times u's 32-bit head, both exact, added with an exact
// two-sum; the rest goes to c. No f2xm1 (microcoded, as slow as the rest
// of the kernel together). Inline, as the logarithm kernel is
// (log_long.h), so that its parts stay in x87 registers.
struct ExpParts {
  long double f, c;
  int k;
};

namespace exp_table {
extern const double kExp2Table[65][2];                      // 2^(j/32) = hi + lo, j = -32 ... 32
constexpr long double k32Log2e = 0x1.71547652b82fe178p+5L;  // 32/log(2), roughly
constexpr long double kLn2Over32Hi = 0x58b90bfbe9p-44L;     // log(2)/32 to 40 bits
constexpr long double kLn2Over32Lo = -0xc21950d871319ffp-107L;  // the rest, to 64 bits
}  // namespace exp_table

// 2^(j/32) e^(uh + ul) - 1 as f + c, for |j| <= 32 and |uh + ul| <= log(2)/64
// and a little, ul below an ulp of uh.
[[gnu::always_inline]] inline void exp_table_parts(int j, long double uh, long double ul,
                                                   long double &f, long double &c) {
  const double *entry = exp_table::kExp2Table[j + 32];
  const long double hi = entry[0], lo = entry[1];
  const long double u = uh + ul, z = u * u;
  // e^u - 1 = uh + w, Estrin's scheme for the terms from u^2/2 on
  const long double w = ul + z * ((0.5L + u * (1 / 6.0)) +
                                  z * ((1 / 24.0 + u * (1 / 120.0)) +
                                       z * ((1 / 720.0 + u * (1 / 5040.0)) + z * (1 / 40320.0))));
  long double a, b, e;
  split(uh, a, b);
  two_sum(hi - 1.0L, hi * a, f, e);  // both exact
  c = e + (hi * (b + w) + lo * (1.0L + (uh + w)));
}

[[gnu::always_inline]] inline ExpParts exp_parts(long double x, bool keep_small) {
  using namespace exp_table;
  const long double p = x * k32Log2e;  // picks n only
  const long double nf = (p + kRound) - kRound;
  int n;
  asm("fistpl %0" : "=m"(n) : "t"(nf) : "st");  // nf is whole: no rounding-mode change
  ExpParts r;
  int j;
  if (keep_small && p < 31.68L && p > -31.68L) {
    r.k = 0;
    j = n;
  } else {
    r.k = n >> 5;
    j = n & 31;
  }
  // x - n log(2)/32: the head's product is exact, and so is the difference
  // (x and n kLn2Over32Hi are within a factor 2 of each other, or n = 0)
  exp_table_parts(j, x - nf * kLn2Over32Hi, -nf * kLn2Over32Lo, r.f, r.c);
  return r;
}

// exp_parts for |x| < 11000 through the fused kernel (exp_fused.h), for
// the functions' copies on processors with FMA: x is two doubles exactly,
// and the parts come out of double arithmetic, with no x87 chain and no
// 80-bit spills.
[[gnu::always_inline]] inline ExpParts exp_parts_fused(long double x) {
  const double xh = static_cast<double>(x);
  const FusedExp e = fused_exp(xh, static_cast<double>(x - xh));  // x - xh is exact
  ExpParts r;
  r.f = static_cast<long double>(e.s) - 1.0L;  // exact
  r.c = e.rest;
  r.k = e.k;
  return r;
}

// exp_parts(x, false), through the fused kernel in the FMA copy where it
// applies.
template <bool kFused>
[[gnu::always_inline]] inline ExpParts exp_parts_of(long double x) {
  if constexpr (kFused)
    if (__builtin_fabsl(x) < 11000) return exp_parts_fused(x);
  return exp_parts(x, false);
}

// 1 + f + c, rounded once.
inline long double one_plus(const ExpParts &e) {
  long double s, err;
  fast_two_sum(1.0L, e.f, s, err);
  return s + (err + e.c);
}

// r 2^k, for 2^-64 <= |r| <= 2^64 and k from exp_parts: in two steps where
// 2^k alone would overflow or be subnormal; a subnormal result is rounded
// a second time.
inline long double scale2(long double r, int k) {
  if (k > 16000) return (r * pow2(k - 200)) * 0x1p200L;
  if (k < -16000) return (r * pow2(k + 400)) * 0x1p-400L;
  return r * pow2(k);
}

// m 2^(wh + wl), |wl| below an ulp of wh, 2^-64 <= |m| <= 2^64: rounded
// once where the result is normal, twice where it is subnormal.
long double exp2_times(long double wh, long double wl, long double m);

// The Taylor tails of sinh and cosh for |x| < 0.5, z = x^2:
// sinh(x) = x + x z sinh_tail(z), cosh(x) = 1 + z cosh_tail(z), both to 2^-70.
inline long double sinh_tail(long double z) {
  return 1 / 6.0L +
         z * (1 / 120.0L +
              z * (1 / 5040.0L +
                   z * (1 / 362880.0L +
                        z * (1 / 39916800.0L +
                             z * (1 / 6227020800.0L +
                                  z * (1 / 1307674368000.0L + z * (1 / 355687428096000.0L +
                                                                   z / 121645100408832000.0L)))))));
}
inline long double cosh_tail(long double z) {
  return 1 / 2.0L +
         z * (1 / 24.0L +
              z * (1 / 720.0L +
                   z * (1 / 40320.0L +
                        z * (1 / 3628800.0L +
                             z * (1 / 479001600.0L +
                                  z * (1 / 87178291200.0L +
                                       z * (1 / 20922789888000.0L + z / 6402373705728000.0L)))))));
}

}  // namespace minnow_math
