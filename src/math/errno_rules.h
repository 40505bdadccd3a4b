/* SPDX-License-Identifier: MIT */
// How a math function reports an error in errno, as glibc's do: a NaN from
// arguments that are not NaN is a domain error (EDOM: sqrt(-1), acos(2),
// sin(inf)); an infinity from finite arguments is a pole or an overflow
// (ERANGE: log(0), atanh(1), exp(1000)). The functions that also report an
// underflow do so when the result is zero though the first argument is a
// nonzero finite number (exp(-1000), pow(0.5, 2000), atan2(1e-300, 1e300)),
// as glibc does; a subnormal result is not reported, except by float's exp
// and exp2 below the smallest subnormal (errno.cpp).
//
// One function per type does the checking (errno_rules.cpp), out of line:
// every wrapper calls it, so a program carries it once.
#pragma once

#include <stdint.h>

namespace minnow_math {

enum Underflow : int { kUnderflowIgnored = 0, kUnderflowToZero = 1 };

// r, after setting errno for the result r of f(x) or f(x, y); a function of
// one argument passes 0 for y.
float report(float r, float x, float y, Underflow underflow);
double report(double r, double x, double y, Underflow underflow);
long double report(long double r, long double x, long double y, Underflow underflow);

// r, reporting it as report does, but with no call for a normal result,
// which no rule reports: the common case stays inline.
// (float and double test the bits: no constants in memory.)
inline bool is_normal(float r) {
  return (__builtin_bit_cast(uint32_t, r) << 1) - (uint32_t{0x00800000} << 1) <
         (uint32_t{0x7f000000} << 1);
}
inline bool is_normal(double r) {
  return (__builtin_bit_cast(uint64_t, r) << 1) - (uint64_t{0x0010000000000000} << 1) <
         (uint64_t{0x7fe0000000000000} << 1);
}
inline bool is_normal(long double r) { return __builtin_isnormal(r); }
template <typename T>
inline T checked(T r, T x, T y, Underflow underflow) {
  if (__builtin_expect(is_normal(r), 1)) return r;
  return report(r, x, y, underflow);
}

// NaN for x outside a function's domain, raising invalid alone (0/0 is
// not folded: the math objects keep IEEE exception semantics).
template <typename T>
inline T invalid(T x) {
  T zero = x - x;  // NaN when x is infinite, else 0
  return zero / zero;
}

// The same, and EDOM.
long double domain_error(long double x);

// NaN for an infinity or NaN argument of sin, cos or tan: an infinity is a
// domain error, a NaN stays itself.
template <typename T>
T not_finite(T x) {
  return x != x ? x + x : static_cast<T>(domain_error(x));
}

// x, for a function whose result rounds to x itself (sin or tan of a tiny
// x): raises inexact, and underflow too for a subnormal x, as the full
// computation would; nothing for a zero.
template <typename T>
T tiny(T x) {
  volatile T flag =
      __builtin_isnormal(x) ? x + static_cast<T>(0x1p100) : x * static_cast<T>(0x1p-100);
  (void)flag;
  return x;
}

// Quiet tests: neither raises an exception for a NaN or an infinity.
template <typename T>
inline bool is_nan(T v) {
  return __builtin_isnan(v);
}
template <typename T>
inline bool is_finite(T v) {
  return __builtin_isfinite(v);
}

}  // namespace minnow_math

// The C function NAME, reporting the result of INNER (the function that
// computes it, of the same arguments) with underflow rule UNDERFLOW.
#define MINNOW_MATH_REPORTING_1(T, name, inner, underflow)  \
  extern "C" T name(T x) {                                  \
    return minnow_math::checked(inner(x), x, static_cast<T>(0), minnow_math::underflow); \
  }
#define MINNOW_MATH_REPORTING_2(T, name, inner, underflow)  \
  extern "C" T name(T x, T y) {                             \
    return minnow_math::checked(inner(x, y), x, y, minnow_math::underflow); \
  }
