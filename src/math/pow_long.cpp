// SPDX-License-Identifier: MIT
// minnow's long double powl, within 1 ulp of the correctly rounded result.
// musl's computes log2(x) to 64 bits only, so its error grows with
// |y log2(x)|: hundreds to thousands of ulps where the result is large or
// small (x near 1 and y large, or x = 250 and y = -942), and NaN for a huge y.
//
// Here x^y = 2^(y log2(x)) with log2(x) to about 2^-80 relative
// (log_long.h); y log2(x) is formed exactly to two parts, and 2^ of it
// comes from the exponential kernel's table and series (exp_long.h),
// rounded once.
// The special cases (zeros, infinities, NaNs, x = 1, y = 0, a negative x)
// are C's (Annex F), so musl's powl is not needed at all.

#include "errno_rules.h"
#include "log_long.h"

extern "C" long double powl(long double x, long double y);

using namespace minnow_math;

namespace {
constexpr long double kMax = 0x1.fffffffffffffffep16383L;

// 1 for an odd whole |y|, 0 for an even one, -1 for one that is not whole.
// (v + 2^63) - 2^63 rounds 0 <= v < 2^63 to a whole number.
int parity(long double ay) {
  if (ay >= 0x1p64L) return 0;  // every such long double is even
  if (ay < 0x1p63L && ((ay + 0x1p63L) - 0x1p63L) != ay) return -1;
  long double half = ay * 0.5L;
  return ((half + 0x1p63L) - 0x1p63L) != half;
}
}  // namespace

[[gnu::always_inline]] static inline long double powl_value(long double x, long double y) {
  long double ax = __builtin_fabsl(x), ay = __builtin_fabsl(y);  // +0 for -0
  if (y == 0 || x == 1.0L) return 1.0L;   // even for a NaN
  if (x != x || y != y) return x + y;      // NaN
  if (ay > kMax) {                         // y infinite
    if (ax == 1.0L) return 1.0L;           // x = -1
    return (ax < 1.0L) == (y < 0) ? ay : 0.0L;
  }
  int odd = parity(ay);
  if (x == 0 || ax > kMax) {               // 0 or infinite: 0 or infinity, signed for an odd y
    long double r = (x == 0) == (y < 0) ? (x == 0 ? 1.0L / ax : ax) : 0.0L;  // 1/0 raises divide-by-zero
    return odd == 1 && __builtin_signbit(x) ? -r : r;  // -0 too
  }
  long double sign = 1.0L;
  if (x < 0) {
    if (odd < 0) {  // NaN, raising invalid
      long double zero = x - x;
      return zero / zero;
    }
    if (odd == 1) sign = -1.0L;
  }
  long double lh, ll;
  log2_parts(ax, lh, ll);
  long double wh, wl;
  if (ay > 0x1p8000L) {
    // Far beyond the range either way; the product itself might overflow,
    // raising overflow for a result that underflows.
    wh = (y < 0) == (lh < 0) ? 0x1p15L : -0x1p15L;
    wl = 0;
  } else {
    two_prod(y, lh, wh, wl);
    wl += y * ll;
  }
  return exp2_times(wh, wl, sign);
}

// errno, as glibc sets it (errno_rules.h).
MINNOW_MATH_REPORTING_2(long double, powl, powl_value, kUnderflowToZero)
