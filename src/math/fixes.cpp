// minnow's own versions of the math functions where musl's, measured
// against MPFR, are wrong. musl's definitions of these names are renamed
// __musl_NAME when they are taken out of its archive (cmake/MinnowMath.cmake,
// MINNOW_MATH_WRAPPED).
//
// Where a double version needs more precision than musl's double code has,
// it works in long double (x87, 64-bit significand), whose error is a small
// fraction of a double's ulp, then rounds once; elsewhere it is musl's. The
// float versions work in double. Each reports errors in errno as glibc
// does (errno_rules.h).

#include "errno_rules.h"

using minnow_math::invalid;
using minnow_math::kUnderflowIgnored;
using minnow_math::report;

extern "C" {
long double log1pl(long double x);
long double logl(long double x);
long double sqrtl(long double x);
double __musl_acosh(double x);
double __musl_log1p(double x);

double acosh(double x);
}

// acosh(x) = log(x + sqrt(x*x - 1)), NaN below 1. musl's returns numbers
// for arguments below -1 (its range checks look at the exponent only) and
// is 2 ulps off just above 1: there the sum is formed in long double; from
// 2 up musl's is within 1 ulp.
double acosh(double x) {
  if (x != x)
    return x + x;
  if (!(x >= 1.0))
    return report(invalid(x), x, 0.0, kUnderflowIgnored);
  if (x >= 2.0)
    return __musl_acosh(x);
  // log1p(u), u = t + sqrt(t (t + 2)) to 64 bits as hi + lo: log1p(hi)
  // plus the first-order step lo / (1 + hi).
  long double t = static_cast<long double>(x) - 1.0L;  // exact
  long double u = t + sqrtl(t * (t + 2.0L));
  double hi = static_cast<double>(u), lo = static_cast<double>(u - hi);
  return __musl_log1p(hi) + lo / (1.0 + hi);
}

// acoshf: hyperbolic_float.cpp.

// ---- The others the tests caught ---------------------------------------------

extern "C" {
double __musl_fma(double x, double y, double z);
float __musl_fmaf(float x, float y, float z);
long double __musl_fmal(long double x, long double y, long double z);

double fma(double x, double y, double z);
float fmaf(float x, float y, float z);
long double fmal(long double x, long double y, long double z);
}

// tanh: tanh_double.cpp.

// musl's fma loses the sign of a zero result when x*y underflows and z is
// zero: then the exact result is x*y, rounded once.
double fma(double x, double y, double z) {
  if (z == 0 && x == x && y == y) {
    double p = x * y;
    return p == 0 && x != 0 && y != 0 ? p : p + z;
  }
  return __musl_fma(x, y, z);
}
float fmaf(float x, float y, float z) {
  if (z == 0 && x == x && y == y) {
    float p = x * y;
    return p == 0 && x != 0 && y != 0 ? p : p + z;
  }
  return __musl_fmaf(x, y, z);
}
long double fmal(long double x, long double y, long double z) {
  if (z == 0 && x == x && y == y) {
    long double p = x * y;
    return p == 0 && x != 0 && y != 0 ? p : p + z;
  }
  return __musl_fmal(x, y, z);
}
