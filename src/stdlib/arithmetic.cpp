// SPDX-License-Identifier: MIT
// abs, labs, llabs, imaxabs and div, ldiv, lldiv, imaxdiv. The magnitude is
// taken in unsigned arithmetic, so that abs(INT_MIN) gives INT_MIN as the
// hardware's two's complement does (C leaves it undefined); the quotient
// truncates toward zero and the remainder takes the numerator's sign, as C
// requires.

#include <inttypes.h>
#include <stdlib.h>

namespace {

template <class T, class U>
T magnitude(T value) {
  const U bits = static_cast<U>(value);
  return static_cast<T>(value < 0 ? U{0} - bits : bits);
}

template <class Result, class T>
Result divide(T numerator, T denominator) {
  Result r;
  r.quot = numerator / denominator;
  r.rem = numerator % denominator;
  return r;
}

}  // namespace

extern "C" {

int abs(int value) { return magnitude<int, unsigned>(value); }
long labs(long value) { return magnitude<long, unsigned long>(value); }
long long llabs(long long value) { return magnitude<long long, unsigned long long>(value); }
intmax_t imaxabs(intmax_t value) { return magnitude<intmax_t, uintmax_t>(value); }

div_t div(int numerator, int denominator) { return divide<div_t>(numerator, denominator); }
ldiv_t ldiv(long numerator, long denominator) { return divide<ldiv_t>(numerator, denominator); }
lldiv_t lldiv(long long numerator, long long denominator) {
  return divide<lldiv_t>(numerator, denominator);
}
imaxdiv_t imaxdiv(intmax_t numerator, intmax_t denominator) {
  return divide<imaxdiv_t>(numerator, denominator);
}

}  // extern "C"
