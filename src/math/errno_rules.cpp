// SPDX-License-Identifier: MIT
// The checks behind every math function that reports errors in errno
// (errno_rules.h).
#include "errno_rules.h"

#include <errno.h>
#include <stdint.h>

namespace minnow_math {
namespace {

void set_errno(int code) { errno = code; }

}  // namespace

// On the bits, sign dropped: above infinity's is NaN, below it finite.
double report(double r, double x, double y, Underflow underflow) {
  constexpr uint64_t kInfinity = 0xffe0000000000000;  // 0x7ff0... shifted left
  uint64_t rb = __builtin_bit_cast(uint64_t, r) << 1;
  uint64_t xb = __builtin_bit_cast(uint64_t, x) << 1;
  uint64_t yb = __builtin_bit_cast(uint64_t, y) << 1;
  if (rb > kInfinity) {
    if (xb <= kInfinity && yb <= kInfinity) set_errno(EDOM);
  } else if (xb < kInfinity && yb < kInfinity) {
    if (rb == kInfinity || (underflow && rb == 0 && xb != 0)) set_errno(ERANGE);
  }
  return r;
}

// A float's NaN, infinity, zero and finite numbers stay what they are in a
// double.
float report(float r, float x, float y, Underflow underflow) {
  report(static_cast<double>(r), static_cast<double>(x), static_cast<double>(y), underflow);
  return r;
}

long double report(long double r, long double x, long double y, Underflow underflow) {
  if (is_nan(r)) {
    if (!is_nan(x) && !is_nan(y)) set_errno(EDOM);
  } else if (is_finite(x) && is_finite(y)) {
    if (!is_finite(r) || (underflow && r == 0 && x != 0)) set_errno(ERANGE);
  }
  return r;
}

long double domain_error(long double x) {
  set_errno(EDOM);
  return invalid(x);
}

}  // namespace minnow_math
