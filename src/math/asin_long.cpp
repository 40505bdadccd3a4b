// minnow's long double asinl below 1/2 in magnitude, where musl's is up to
// 1.7 ulps off (2 ulps from the correctly rounded result, x near 1e-8,
// 0.0019, 0.24): asin(x) = x + x z S(z), z = x^2, with S the series
// sum over n >= 1 of (2n)! / (4^n (n!)^2 (2n + 1)) z^(n-1), to 2^-67 of
// asin(x) in 30 terms; the tail is at most 4.5% of the result, so its own
// rounding is a small part of an ulp. From 1/2 on, musl's.

#include "errno_rules.h"

extern "C" {
long double asinl(long double x);
long double __musl_asinl(long double x);
}

namespace {
constexpr int kTerms = 30;
struct Series {
  long double c[kTerms];
  constexpr Series() : c() {
    long double a = 1;  // (2n)! / (4^n (n!)^2)
    for (int n = 1; n <= kTerms; ++n) {
      a = a * (2 * n - 1) / (2 * n);
      c[n - 1] = a / (2 * n + 1);
    }
  }
};
constexpr Series kSeries;
}  // namespace

static long double asinl_value(long double x) {
  if (x != x) return x + x;  // (a relational test would raise invalid)
  long double ax = __builtin_fabsl(x);
  if (!(ax < 0.5L)) return __musl_asinl(x);
  if (ax < 0x1p-32L) return x;                // x^3/6 is below half an ulp
  long double z = x * x, s = kSeries.c[kTerms - 1];
  for (int n = kTerms - 2; n >= 0; --n) s = kSeries.c[n] + z * s;
  return x + x * z * s;
}

// errno, as glibc sets it (errno_rules.h).
long double asinl(long double x) {
  if (__builtin_isgreater(__builtin_fabsl(x), 1.0L)) return minnow_math::domain_error(x);
  return asinl_value(x);
}
