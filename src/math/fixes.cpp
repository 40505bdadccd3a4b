// minnow's own versions of the math functions where musl's, measured
// against MPFR, are wrong. musl's definitions of these names are renamed
// __musl_NAME when they are taken out of its archive (cmake/MinnowMath.cmake,
// MINNOW_MATH_WRAPPED).
//
// The double versions work in long double (x87, 64-bit significand) on
// musl's long double kernels, whose error is a small fraction of a double's
// ulp, then round once: the result is within 1 ulp of the correctly rounded
// one. The float versions work in double.

extern "C" {
long double log1pl(long double x);
long double logl(long double x);
long double sqrtl(long double x);
long double __musl_acoshl(long double x);

double acosh(double x);
float acoshf(float x);
long double acoshl(long double x);
}

namespace {
// NaN for an argument outside the domain, raising the invalid exception
// (0/0 is not folded: the compiler keeps IEEE semantics).
template <typename T>
T invalid(T x) {
  T zero = x - x;  // NaN when x is infinite, else 0
  return zero / zero;
}
}  // namespace

// acosh(x) = log(x + sqrt(x*x - 1)), NaN below 1. musl's returns numbers
// for arguments below -1 (its range checks look at the exponent only) and
// is 2 ulps off just above 1.
double acosh(double x) {
  if (x != x)
    return x + x;
  if (!(x >= 1.0))
    return invalid(x);
  long double w = x;
  long double t = w - 1.0L;  // exact
  if (x < 2.0)
    return static_cast<double>(log1pl(t + sqrtl(t * (t + 2.0L))));
  return static_cast<double>(logl(w + sqrtl(w * w - 1.0L)));
}

float acoshf(float x) {
  return static_cast<float>(acosh(static_cast<double>(x)));
}

long double acoshl(long double x) {
  if (x != x)
    return x + x;
  if (!(x >= 1.0L))
    return invalid(x);
  return __musl_acoshl(x);
}
