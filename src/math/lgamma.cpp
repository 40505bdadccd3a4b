// SPDX-License-Identifier: MIT
// lgamma, lgammaf, lgammal and their _r forms: log|Gamma(x)|, with the sign
// of Gamma(x) in signgam (or *sign).
//
// For x > 0 they are musl's (within 2 ulps in float and double, glibc's
// bounds being 7 and 4). For x < 0 musl's reflection formula,
// log(pi / |x sin(pi x)|) - lgamma(-x), subtracts terms as large as 40 from
// each other; near a zero of lgamma the result is tiny and keeps none of
// their digits (8e7 ulps at x = -2.7476826467237738 in double). So between
// -40 and -2 the result is minnow's own, in long double:
//  - between -20 and -2, lgamma has two zeros in each interval between
//    negative integers: around each, within the distance where |lgamma|
//    reaches 1/16, it is a polynomial in the distance to the long double
//    nearest the zero (lgamma_zeros.inc, from lgamma_zeros.py);
//  - elsewhere in (-n-1, -n), Gamma(x) = Gamma(x + n + 2) / (x (x + 1) ...
//    (x + n + 1)): the factors are exact, their product is formed to about
//    128 bits and its logarithm to about 2^-80 (log_long.h), and
//    lgamma(x + n + 2) is below 0.13, so nothing large cancels.
// Elsewhere for x <= 0 (from -2 up, below -40, and at the poles) lgammal
// is musl's. For x <= 0 float and double round lgammal's result.

#include "errno_rules.h"
#include "log_long.h"

using minnow_math::kUnderflowIgnored;

extern "C" {
extern int __signgam;
double __lgamma_r(double x, int *sign);
float __lgammaf_r(float x, int *sign);
long double __lgammal_r(long double x, int *sign);

double lgamma_r(double x, int *sign);
float lgammaf_r(float x, int *sign);
long double lgammal_r(long double x, int *sign);
double lgamma(double x);
float lgammaf(float x);
long double lgammal(long double x);
}

namespace {

// lgamma(c + t) = lgamma(c) + t * P(t) around a zero, c the long double
// nearest it, for |t| <= window.
struct Zero {
  long double c;
  long double at_c;  // lgamma(c)
  double window;
  int first;       // its coefficients: kCoefficients[first .. first + count)
  int count;
};

#include "lgamma_zeros.inc"

// lgamma(x) within a window around a zero, with Gamma's sign in *sign;
// false elsewhere.
bool near_zero(long double x, long double &r, int *sign) {
  if (!(__builtin_isless(x, -2.0L) && __builtin_isgreater(x, -(kLastInterval + 1.0L)))) return false;
  const int n = static_cast<int>(-x);  // x in (-n-1, -n]
  for (int i = 2 * (n - kFirstInterval); i <= 2 * (n - kFirstInterval) + 1; i++) {
    const Zero &z = kZeros[i];
    const long double t = x - z.c;  // exact
    if (!(__builtin_fabsl(t) <= z.window)) continue;
    const long double *c = kCoefficients + z.first;
    long double p = c[0];
    for (int k = 1; k < z.count; k++) p = p * t + c[k];
    r = z.at_c + t * p;
    *sign = n & 1 ? 1 : -1;  // Gamma's sign on (-n-1, -n)
    return true;
  }
  return false;
}

// lgamma(x) for x in (-n-1, -n), 2 <= n < kProductsUpTo, away from the
// zeros.
constexpr long double kProductsUpTo = 40;
long double between_poles(long double x, int n) {
  long double qh = -x, ql = 0;  // |x (x + 1) ... (x + k)| = qh + ql
  for (int k = 1; k <= n + 1; k++) {
    const long double f = __builtin_fabsl(x + k);  // exact
    long double p, e;
    minnow_math::two_prod(qh, f, p, e);
    minnow_math::two_sum(p, e + ql * f, qh, ql);
  }
  long double lh, ll;
  minnow_math::log_parts(qh, ql, lh, ll);
  int ignored;
  return (__lgammal_r(x + (n + 2), &ignored) - lh) - ll;
}

}  // namespace

double lgamma_r(double x, int *sign) {
  if (__builtin_isgreater(x, 0)) return minnow_math::checked(__lgamma_r(x, sign), x, 0.0, kUnderflowIgnored);
  return static_cast<double>(lgammal_r(x, sign));
}

float lgammaf_r(float x, int *sign) {
  if (__builtin_isgreater(x, 0)) return minnow_math::checked(__lgammaf_r(x, sign), x, 0.0f, kUnderflowIgnored);
  return static_cast<float>(lgammal_r(x, sign));
}

long double lgammal_r(long double x, int *sign) {
  long double r;
  if (near_zero(x, r, sign)) return r;
  if (__builtin_isless(x, -2.0L) && __builtin_isgreater(x, -kProductsUpTo)) {
    const int n = static_cast<int>(-x);
    if (x != -n) {  // not a pole
      *sign = n & 1 ? 1 : -1;
      return between_poles(x, n);
    }
  }
  return minnow_math::checked(__lgammal_r(x, sign), x, 0.0L, kUnderflowIgnored);
}

double lgamma(double x) { return lgamma_r(x, &__signgam); }
float lgammaf(float x) { return lgammaf_r(x, &__signgam); }
long double lgammal(long double x) { return lgammal_r(x, &__signgam); }
