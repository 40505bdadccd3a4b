// SPDX-License-Identifier: MIT
// minnow's long double tgammal. musl's is right to a few ulps for small
// arguments, but its error grows with |x| (up to 90 ulps near 1750), and
// it flushes the results below the normal range (x near -1755) to zero.
//
// For |x| >= 16 this one uses Stirling's series with the wide logarithm
// and exponential kernels: Gamma(x) = 2^w with
//   w = (x - 1/2) log2(x) - x log2(e) + log2(2 pi)/2 + log2(e) S(x),
// S(x) = 1/(12x) - 1/(360x^3) + ... (to 2^-70 here), w formed to about
// 2^-75; for x <= -16 the reflection Gamma(x) = -pi / (x sin(pi x) Gamma(-x)),
// with 2^-w(-x) taken directly, so that Gamma(-x) never overflows and a
// subnormal result keeps its digits. Below 16 in magnitude, musl's, with
// the sign corrected (it is wrong between -2k-1 and -2k).

#include "errno_rules.h"
#include "log_long.h"

extern "C" {
long double tgammal(long double x);
long double __musl_tgammal(long double x);
long double sinl(long double x);
}

using namespace minnow_math;

namespace {
constexpr long double kHalfLog2TwoPi = 0x1.536439a4c6efbad8p+0L;  // log2(2 pi)/2
constexpr long double kHalfLog2TwoPiTail = 0x6.d9727840544713a8p-68L;
constexpr long double kPi = 0x3.243f6a8885a308d4p+0L;

// log2(Gamma(x)) = wh + wl for 16 <= x < 2^63.
void log2_gamma(long double x, long double &wh, long double &wl) {
  long double lh, ll, a, ae, b, be, s, e, s2, e2;
  log2_parts(x, lh, ll);
  long double xm = x - 0.5L;  // exact
  two_prod(xm, lh, a, ae);
  ae += xm * ll;
  two_prod(x, kLog2e, b, be);
  be += x * kLog2eTail;
  two_sum(a, -b, s, e);
  two_sum(s, kHalfLog2TwoPi, s2, e2);
  long double r = 1.0L / x, z = r * r;
  long double series =
      r * (1 / 12.0L -
           z * (1 / 360.0L -
                z * (1 / 1260.0L -
                     z * (1 / 1680.0L -
                          z * (1 / 1188.0L -
                               z * (691 / 360360.0L - z * (1 / 156.0L - z * (3617 / 122400.0L))))))));
  two_sum(s2, (((e + e2) + (ae - be)) + kHalfLog2TwoPiTail) + series * kLog2e, wh, wl);
}

// musl's, with the sign made right for negative x.
long double small_gamma(long double x) {
  long double r = __musl_tgammal(x);
  if (x < 0 && r == r && r != 0) {
    long double n = -x, half = n * 0.5L;
    long double k = (half + kRound) - kRound;
    if (k > half) k -= 1;  // floor(n/2)
    bool negative = (half - k) < 0.5L;  // floor(-x) even: Gamma(x) < 0
    if ((r < 0) != negative) r = -r;
  }
  return r;
}
}  // namespace

static long double tgammal_value(long double x) {
  if (x != x) return x + x;  // (a relational test would raise invalid)
  long double ax = __builtin_fabsl(x);
  if (!(ax >= 16) || ax > 0x1.fffffffffffffffep16383L) return small_gamma(x);
  if (x > 1755.6L) return x * 0x1p16383L;  // overflow
  long double wh, wl;
  if (x > 0) {
    log2_gamma(x, wh, wl);
    return exp2_times(wh, wl, 1.0L);
  }
  // x <= -16: whole numbers are poles (musl gives NaN); x = n + f, |f| <= 1/2
  long double n = (x + kRound) - kRound;
  if (ax >= 0x1p63L || n == x) return small_gamma(x);
  long double f = x - n;  // exact
  long double half = n * 0.5L;
  long double sine = sinl(kPi * f);
  if (((half + kRound) - kRound) != half) sine = -sine;  // sin(pi x) = (-1)^n sin(pi f)
  if (ax > 1780) return sine * 0x1p-16445L * 0x1p-100L;   // underflows, with Gamma's sign
  log2_gamma(ax, wh, wl);
  return exp2_times(-wh, -wl, -kPi / (x * sine));
}

// errno, as glibc sets it (errno_rules.h).
MINNOW_MATH_REPORTING_1(long double, tgammal, tgammal_value, kUnderflowToZero)
