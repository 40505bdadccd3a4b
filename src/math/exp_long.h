// The pieces minnow's long double exponential and logarithm functions share:
// exact two-term arithmetic on the x87's 64-bit significand, and the
// exponential kernel (the logarithm kernel is in log_long.h).
#pragma once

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
constexpr long double kLog2eHi = 0x1.715476p0L;              // log2(e) to 24 bits
constexpr long double kLog2eLo = 0x5.2b82fe1777d0ffd8p-28L;  // the rest, to 64 bits

// e^x = 2^k (1 + f + c), |f| <= 1, c a small correction; for |x| < 11400
// and |x| >= 2^-70. With keep_small, k = 0 while |x log2(e)| < 0.99.
// Inline, as the logarithm kernel is (log_long.h), so that its parts stay
// in x87 registers.
struct ExpParts {
  long double f, c;
  int k;
};

// 2^(n + t + tl) as 2^k (1 + f + c): n whole, t within the range of f2xm1,
// tl a small tail.
[[gnu::always_inline]] inline ExpParts exp2_parts(long double n, long double t, long double tl) {
  long double f;
  asm("f2xm1" : "=t"(f) : "0"(t));
  int k;
  asm("fistpl %0" : "=m"(k) : "t"(n) : "st");  // n is whole: no rounding-mode change
  long double c = tl * kLn2;
  return {f, c + f * c, k};
}

[[gnu::always_inline]] inline ExpParts exp_parts(long double x, bool keep_small) {
  long double xh, xl;
  split(x, xh, xl);
  long double p = xh * kLog2eHi;  // exact: 32 bits by 24
  // k = round(p); k = 0 while |p| < 0.99 when asked, so that e^x - 1 is f + c
  // itself near 0 (no cancellation against 2^k - 1).
  long double n = keep_small && p < 0.99L && p > -0.99L ? 0.0L : (p + kRound) - kRound;
  long double t, e;
  two_sum(p - n, xl * kLog2eHi + x * kLog2eLo, t, e);  // p - n is exact
  return exp2_parts(n, t, e);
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
                                  z * (1 / 1307674368000.0L +
                                       z * (1 / 355687428096000.0L +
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
                                       z * (1 / 20922789888000.0L +
                                            z / 6402373705728000.0L)))))));
}

}  // namespace minnow_math
