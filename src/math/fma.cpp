// SPDX-License-Identifier: MIT
// fma, fmaf and fmal: musl's, renamed __musl_NAME when they are taken out
// of its archive (cmake/MinnowMath.cmake, MINNOW_MATH_WRAPPED), except where
// musl's are wrong, measured against MPFR.

extern "C" {
double __musl_fma(double x, double y, double z);
float __musl_fmaf(float x, float y, float z);
long double __musl_fmal(long double x, long double y, long double z);

double fma(double x, double y, double z);
float fmaf(float x, float y, float z);
long double fmal(long double x, long double y, long double z);
}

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
