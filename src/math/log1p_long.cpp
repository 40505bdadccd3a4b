// SPDX-License-Identifier: MIT
// minnow's long double log1pl, asinhl, acoshl and atanhl, within 1 ulp of
// the correctly rounded result (musl's are 2 to 3 ulps off: they round the
// logarithm's argument, 1 + x or x + sqrt(x^2 + 1), to 64 bits first).
// Each forms its argument exactly or to about 128 bits as two parts and
// takes the logarithm of both (log_long.h), rounding once.

#include "errno_rules.h"
#include "log_long.h"

using namespace minnow_math;

extern "C" {
long double log1pl(long double x);
long double asinhl(long double x);
long double acoshl(long double x);
long double atanhl(long double x);
}

namespace {
// sqrt(h + l) = sh + sl, h > 0.
void sqrt_parts(long double h, long double l, long double &sh, long double &sl) {
  long double s = h, p, pe;
  asm("fsqrt" : "+t"(s));
  two_prod(s, s, p, pe);
  sh = s;
  sl = (((h - p) - pe) + l) / (2 * s);
}

// log(2|x|) for |x| >= 2^32 (up to the largest), where asinh and acosh are
// that to within 2^-66 of it.
template <bool kFused>
[[gnu::always_inline]] inline long double log_twice(long double ax) {
  long double h, l, s, e;
  log_parts_of<kFused>(ax, 0.0L, h, l);
  two_sum(h, kLn2, s, e);
  return s + (e + (l + kLn2Tail));
}
}  // namespace

template <bool kFused>
[[gnu::always_inline]] static inline long double log1pl_value(long double x) {
  if (x != x) return x + x;
  if (!(x > -1.0L))
    return x == -1.0L ? -1.0L / (x - x) : invalid(x);  // -inf, raising divide-by-zero
  if (x > 0x1.fffffffffffffffep16383L) return x;
  long double ax = x < 0 ? -x : x;
  if (ax < 0x1p-65L) return x;  // x - x^2/2 rounds to x
  if (ax < 0x1p-16L)            // the series, to x^5: the tail is below 2^-17 of x
    return x + x * x * (-0.5L + x * (1 / 3.0L + x * (-0.25L + x * 0.2L)));
  long double h, l, hi, lo;
  two_sum(1.0L, x, h, l);
  log_parts_of<kFused>(h, l, hi, lo);
  return hi + lo;
}

// asinh(x) = log(|x| + sqrt(x^2 + 1)), odd.
template <bool kFused>
[[gnu::always_inline]] static inline long double asinhl_value(long double x) {
  if (x != x) return x + x;
  long double ax = x < 0 ? -x : x, r;
  if (ax < 0x1p-32L) return x;  // x - x^3/6 rounds to x
  if (ax > 0x1.fffffffffffffffep16383L) return x;
  if (ax >= 0x1p32L) {
    r = log_twice<kFused>(ax);
  } else if constexpr (kFused) {
    // The argument in double-double arithmetic: |x| as two doubles
    // exactly, x^2 + 1 and its root (Newton's step for the tail) in two
    // parts each, their sum in two parts.
    const double ah = static_cast<double>(ax), al = static_cast<double>(ax - ah);
    const double p = ah * ah, pl = __builtin_fma(ah, ah, -p) + 2 * ah * al;
    const double dh = p + 1, db = dh - p;
    const double dl = ((p - (dh - db)) + (1 - db)) + pl;
    double sh = dh;
    asm("sqrtsd %1, %0" : "=x"(sh) : "x"(sh));
    const double sl = (__builtin_fma(-sh, sh, dh) + dl) / (2 * sh);
    const double yh = ah + sh, yb = yh - ah;
    const double yl = ((ah - (yh - yb)) + (sh - yb)) + (al + sl);
    long double hi, lo;
    log_dd_fused(yh, yl, hi, lo);
    r = hi + lo;
  } else {
    long double p, pe, h, l, sh, sl, ah, al, hi, lo;
    two_prod(ax, ax, p, pe);
    two_sum(p, 1.0L, h, l);
    sqrt_parts(h, l + pe, sh, sl);
    two_sum(ax, sh, ah, al);
    log_parts_of<kFused>(ah, al + sl, hi, lo);
    r = hi + lo;
  }
  return x < 0 ? -r : r;
}

// acosh(x) = log(x + sqrt(x^2 - 1)), NaN below 1.
template <bool kFused>
[[gnu::always_inline]] static inline long double acoshl_value(long double x) {
  if (x != x) return x + x;
  if (!(x >= 1.0L)) return invalid(x);
  if (x > 0x1.fffffffffffffffep16383L) return x;
  if (x >= 0x1p32L) return log_twice<kFused>(x);
  long double p, pe, h, l, sh, sl, ah, al, hi, lo;
  two_prod(x, x, p, pe);
  two_sum(p, -1.0L, h, l);
  if (h == 0) return 0.0L;  // x = 1
  sqrt_parts(h, l + pe, sh, sl);
  two_sum(x, sh, ah, al);
  log_parts_of<kFused>(ah, al + sl, hi, lo);
  return hi + lo;
}

// atanh(x) = log((1 + x) / (1 - x)) / 2, odd; +-inf at +-1, NaN beyond.
template <bool kFused>
[[gnu::always_inline]] static inline long double atanhl_value(long double x) {
  if (x != x) return x + x;
  long double ax = x < 0 ? -x : x, r;
  if (!(ax < 1.0L)) return ax == 1.0L ? x / (x - x) : invalid(x);
  if (ax < 0x1p-33L) return x;  // x + x^3/3 rounds to x
  long double nh, nl, dh, dl, p, pe, hi, lo;
  two_sum(1.0L, ax, nh, nl);
  two_sum(1.0L, -ax, dh, dl);
  long double q = nh / dh;
  two_prod(q, dh, p, pe);
  long double ql = ((((nh - p) - pe) + nl) - q * dl) / dh;  // (nh + nl) / (dh + dl) = q + ql
  log_parts_of<kFused>(q, ql, hi, lo);
  r = 0.5L * (hi + lo);
  return x < 0 ? -r : r;
}

// Each in two copies, the one for processors with FMA on the fused kernel;
// errno, as glibc sets it (errno_rules.h).
namespace {
MINNOW_FMA_PATHS(long double, log1pl_any, log1pl_value, (long double x), (x))
MINNOW_FMA_PATHS(long double, asinhl_any, asinhl_value, (long double x), (x))
MINNOW_FMA_PATHS(long double, acoshl_any, acoshl_value, (long double x), (x))
MINNOW_FMA_PATHS(long double, atanhl_any, atanhl_value, (long double x), (x))
}  // namespace
long double asinhl(long double x) { return asinhl_any(x); }
MINNOW_MATH_REPORTING_1(long double, log1pl, log1pl_any, kUnderflowIgnored)
MINNOW_MATH_REPORTING_1(long double, acoshl, acoshl_any, kUnderflowIgnored)
MINNOW_MATH_REPORTING_1(long double, atanhl, atanhl_any, kUnderflowIgnored)
