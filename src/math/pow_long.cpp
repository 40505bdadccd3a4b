// minnow's long double powl, within 1 ulp of the correctly rounded result.
// musl's computes log2(x) to 64 bits only, so its error grows with
// |y log2(x)|: hundreds to thousands of ulps where the result is large or
// small (x near 1 and y large, or x = 250 and y = -942), and NaN for a huge y.
//
// Here x^y = 2^(y log2(x)) with log2(x) to about 2^-80 relative
// (log_long.cpp); y log2(x) is formed exactly to two parts, and 2^ of it
// comes from f2xm1 and the sum of its parts, rounded once.
// Zeros, infinities, NaNs, x = 1 and negative x with a y that is not whole
// stay with musl's powl, whose special cases are right.

#include "exp_long.h"

extern "C" {
long double powl(long double x, long double y);
long double __musl_powl(long double x, long double y);
}

using namespace minnow_math;

long double powl(long double x, long double y) {
  // Finite, nonzero, x != 1; for x < 0 only a whole y.
  long double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
  if (!(ax > 0 && ax <= 0x1.fffffffffffffffep16383L && ay > 0 && ay <= 0x1.fffffffffffffffep16383L) ||
      x == 1.0L)
    return __musl_powl(x, y);
  long double sign = 1.0L;
  if (x < 0) {
    if (ay < 0x1p63L) {
      long double whole = (ay + kRound) - kRound;
      if (whole != ay) return __musl_powl(x, y);  // NaN
      long double half = ay * 0.5L;
      if (((half + kRound) - kRound) != half) sign = -1.0L;  // y odd
    }
  }
  long double lh, ll;
  log2_parts(ax, lh, ll);
  long double wh, wl;
  if (ay > 0x1p8000L) {
    wh = y * lh;  // far beyond the range either way
    wl = 0;
  } else {
    two_prod(y, lh, wh, wl);
    wl += y * ll;
  }
  if (wh > 16400) return sign * 0x1p16383L * 0x1p16383L;    // overflow
  if (wh < -16500) return sign * 0x1p-16445L * 0x1p-100L;   // underflow to zero
  long double n = (wh + kRound) - kRound;
  long double t, tl;
  two_sum(wh - n, wl, t, tl);  // wh - n is exact
  long double f;
  asm("f2xm1" : "=t"(f) : "0"(t));
  int k;
  asm("fistpl %0" : "=m"(k) : "t"(n) : "st");
  long double tle = tl * kLn2;
  long double r = 1.0L + (f + (tle + f * tle));  // 2^(t + tl)
  // r 2^k: in two steps, so that neither scale overflows or is subnormal
  // before the product; a subnormal result is rounded a second time.
  if (k > 16000) return sign * (r * pow2(k - 200)) * 0x1p200L;
  if (k < -16000) return sign * (r * pow2(k + 200)) * 0x1p-200L;
  return sign * (r * pow2(k));
}
