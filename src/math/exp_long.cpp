// minnow's long double expl, expm1l, sinhl, coshl and tanhl, within 1 ulp
// of the correctly rounded result over the whole domain (musl's expm1l,
// sinhl, coshl and tanhl are 2 to thousands of ulps off: they round
// x*log2(e) to 64 bits and scale that error by x; its expl is slower).
//
// The kernel writes e^x = 2^k (1 + f + c): x*log2(e) = k + t + tl is formed
// to about 80 bits (x split in two 32-bit halves, log2(e) in a 24-bit head,
// whose products with them are exact, and a 64-bit tail), f = 2^t - 1 comes
// from the x87's f2xm1 (within 0.65 ulp over |t| <= 1), and c = (1 + f)(2^tl - 1)
// is the first-order correction for the tail. The functions then add the
// parts with exact two-term sums (Knuth's two-sum, Dekker's product) and
// round once, so the error is f2xm1's plus half an ulp.

#include "errno_rules.h"
#include "exp_long.h"

namespace minnow_math {

long double exp2_times(long double wh, long double wl, long double m) {
  if (wh > 16500) return m * 0x1p16383L * 0x1p16383L;    // overflow
  if (wh < -16600) return m * 0x1p-16445L * 0x1p-100L;   // underflow to zero
  long double n = (wh + kRound) - kRound;
  long double t, tl;
  two_sum(wh - n, wl, t, tl);  // wh - n is exact
  ExpParts a = exp2_parts(n, t, tl);
  int k = a.k;
  return scale2(m * (1.0L + (a.f + a.c)), k);  // m 2^(t + tl) 2^k
}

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
// e^x - 1 = hi + lo (lo below an ulp of hi, or hi = f near 0), |x| <= 70.
[[gnu::always_inline]] inline void expm1_parts(long double x, long double &hi, long double &lo) {
  ExpParts e = exp_parts(x, true);
  if (e.k == 0) {
    hi = e.f;
    lo = e.c;
    return;
  }
  // 2^k (1 + f + c) - 1 = 2^k f + (2^k - 1) + 2^k c; 2^k - 1 is exact up
  // to k = 63, above which the -1 joins the low part.
  long double scale = pow2(e.k), err;
  bool exact = e.k <= 63;
  two_sum(scale * e.f, exact ? scale - 1.0L : scale, hi, err);
  lo = err + (scale * e.c - (exact ? 0.0L : 1.0L));
}

// e^|x| / 2 for |x| up to overflow, scaled in two steps so that 2^(k-1)
// itself never overflows before the product does.
long double half_exp_large(long double ax) {
  if (ax > 11357.3L) return ax * 0x1p16383L;  // overflows, raising the flags
  ExpParts a = exp_parts(ax, false);
  return ((1.0L + (a.f + a.c)) * pow2(a.k - 3)) * 4.0L;
}

// (e^|x| + sign e^-|x|) / 2 for |x| < 23, from one exponential: with
// e^|x| = 2^k (1 + f + c), e^-|x| = 2^-k (1 + g), g = -(f + c) / (1 + f + c).
// One rounded division gives g to 2^-63; e^-|x| is at most e^-1 of e^|x|
// and |g| < 0.42 here, so that error stays below a fifth of an ulp of the
// result.
[[gnu::always_inline]] inline long double half_exp_pair(long double ax, long double sign) {
  ExpParts a = exp_parts(ax, false);
  long double g = -(a.f + a.c) / (1.0L + (a.f + a.c));
  long double up = pow2(a.k - 1), down = sign * pow2(-a.k - 1), s1, e1, s2, e2, s3, e3;
  two_sum(up, down, s1, e1);
  two_sum(s1, up * a.f, s2, e2);
  fast_two_sum(s2, down * g, s3, e3);  // |down g| < e^-1 |up| / 2 < |s2|
  return s3 + (((e1 + e2) + e3) + up * a.c);
}
}  // namespace

// e^x = 2^k (1 + f + c), rounded once where the result is normal.
static long double expl_value(long double x) {
  if (x != x) return x + x;
  if (x > 11357) return x * 0x1p16383L;  // overflow; +inf itself
  if (x < -11400) return x == -__builtin_infl() ? 0.0L : 0x1p-16445L * 0x1p-100L;  // underflow
  if (__builtin_fabsl(x) < 0x1p-65L) return 1.0L + x;  // rounds to 1, raising inexact
  ExpParts e = exp_parts(x, false);
  return scale2(1.0L + (e.f + e.c), e.k);
}

// musl's functions that use e^x (erfl, tgammal) call it under this name,
// which reports nothing in errno (errno.cpp).
long double __musl_expl(long double x) { return expl_value(x); }

static long double expm1l_value(long double x) {
  if (x != x) return x + x;
  if (x > 11357.3L) return x * 0x1p16383L;  // overflow
  if (x < -46) return -1.0L + 0x1p-100L;      // e^x below half an ulp of 1
  long double ax = x < 0 ? -x : x;
  if (ax < 0x1p-65L) return x;  // e^x - 1 = x + x^2/2 rounds to x
  if (x > 70) {
    ExpParts e = exp_parts(x, false);
    return ((1.0L + (e.f + e.c)) * pow2(e.k - 2)) * 4.0L;
  }
  long double hi, lo;
  expm1_parts(x, hi, lo);
  return hi + lo;
}

static long double sinhl_value(long double x) {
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
    r = half_exp_pair(ax, -1.0L);
  else
    r = half_exp_large(ax);  // e^-|x| is below 2^-66 of the result
  return x < 0 ? -r : r;
}

static long double coshl_value(long double x) {
  if (x != x) return x * x;
  long double ax = x < 0 ? -x : x;
  return ax < 23 ? half_exp_pair(ax, 1.0L) : half_exp_large(ax);
}

// tanh(x) = (e^2x - 1) / (e^2x + 1); near 0 sinh/cosh by their series.
long double tanhl(long double x) {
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
    long double h, l, dh, dl, p, pe;
    expm1_parts(2 * ax, h, l);
    two_sum(h, 2.0L, dh, dl);
    dl += l;
    long double q = h / dh;
    two_prod(q, dh, p, pe);
    r = q + ((((h - p) - pe) + l) - q * dl) / dh;  // (h + l) / (dh + dl)
  }
  return x < 0 ? -r : r;
}

// errno, as glibc sets it (errno_rules.h).
MINNOW_MATH_REPORTING_1(long double, expl, expl_value, kUnderflowToZero)
MINNOW_MATH_REPORTING_1(long double, expm1l, expm1l_value, kUnderflowIgnored)
MINNOW_MATH_REPORTING_1(long double, sinhl, sinhl_value, kUnderflowIgnored)
MINNOW_MATH_REPORTING_1(long double, coshl, coshl_value, kUnderflowIgnored)
