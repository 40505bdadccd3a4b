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
  return exp2_times(wh, wl, sign);
}
