// SPDX-License-Identifier: MIT
// sin, cos, tan and sincos of a double: x reduced by pi/2 (rem_pio2.cpp) to
// n*pi/2 + y with |y| <= pi/4, then musl's kernels __sin, __cos and __tan on
// y, picked and signed by n mod 4. These stand in front of musl's own
// versions of the four: the same steps, plus errno (an infinity is a domain
// error, EDOM, as in glibc), and no stack protector, so a program calling
// them needs no thread-local block for the canary.
#include <stdint.h>

#include "errno_rules.h"

using minnow_math::not_finite;
using minnow_math::tiny;

extern "C" {
int __rem_pio2(double x, double *y);
double __sin(double x, double y, int iy);
double __cos(double x, double y);
double __tan(double x, double y, int odd);

double sin(double x);
double cos(double x);
double tan(double x);
void sincos(double x, double *s, double *c);
}

namespace {

// |x| as its bits without the sign, compared as integers.
uint64_t magnitude(double x) { return __builtin_bit_cast(uint64_t, x) << 1 >> 1; }
constexpr uint64_t kPiOver4 = 0x3fe921fb54442d18;   // pi/4 rounded down
constexpr uint64_t kInfinity = 0x7ff0000000000000;
}  // namespace

double sin(double x) {
  uint64_t m = magnitude(x);
  if (m <= kPiOver4) return m < 0x3e50000000000000 ? tiny(x) : __sin(x, 0.0, 0);
  if (m >= kInfinity) return not_finite(x);
  double y[2];
  int n = __rem_pio2(x, y);
  switch (n & 3) {
    case 0: return __sin(y[0], y[1], 1);
    case 1: return __cos(y[0], y[1]);
    case 2: return -__sin(y[0], y[1], 1);
    default: return -__cos(y[0], y[1]);
  }
}

double cos(double x) {
  uint64_t m = magnitude(x);
  if (m <= kPiOver4) {
    if (m < 0x3e46a09e00000000) {  // |x| < 2^-26.5: 1, inexact unless x is 0
      volatile double flag = x + 0x1p120;
      (void)flag;
      return 1.0;
    }
    return __cos(x, 0.0);
  }
  if (m >= kInfinity) return not_finite(x);
  double y[2];
  int n = __rem_pio2(x, y);
  switch (n & 3) {
    case 0: return __cos(y[0], y[1]);
    case 1: return -__sin(y[0], y[1], 1);
    case 2: return -__cos(y[0], y[1]);
    default: return __sin(y[0], y[1], 1);
  }
}

double tan(double x) {
  uint64_t m = magnitude(x);
  if (m <= kPiOver4) return m < 0x3e40000000000000 ? tiny(x) : __tan(x, 0.0, 0);
  if (m >= kInfinity) return not_finite(x);
  double y[2];
  int n = __rem_pio2(x, y);
  return __tan(y[0], y[1], n & 1);
}

void sincos(double x, double *s, double *c) {
  uint64_t m = magnitude(x);
  if (m <= kPiOver4) {
    if (m < 0x3e46a09e00000000) {
      *s = tiny(x);
      *c = 1.0;
    } else {
      *s = __sin(x, 0.0, 0);
      *c = __cos(x, 0.0);
    }
    return;
  }
  if (m >= kInfinity) {
    *s = *c = not_finite(x);
    return;
  }
  double y[2];
  int n = __rem_pio2(x, y);
  double sine = __sin(y[0], y[1], 1), cosine = __cos(y[0], y[1]);
  switch (n & 3) {
    case 0: *s = sine; *c = cosine; break;
    case 1: *s = cosine; *c = -sine; break;
    case 2: *s = -sine; *c = -cosine; break;
    default: *s = -cosine; *c = sine; break;
  }
}
