// SPDX-License-Identifier: MIT
// x^y of floats: minnow's own where x is positive and finite and the result
// a normal float, 2^(y log2(x)) in double from the float logarithm's and
// exponential's kernels (log_float.h, exp_float.h): y log2(x) is within
// about 2^-37 of its value there, so the result is within 2^-36 of x^y
// before its one rounding to float. Every other case (zero, negative or
// special x, special y, results that overflow or underflow) goes to musl's
// powf, renamed __musl_powf, with errno as glibc sets it.
#include "errno_rules.h"
#include "exp_float.h"
#include "log_float.h"

extern "C" float __musl_powf(float, float);

namespace {

[[gnu::noinline]] float pow_special(float x, float y) {
  return minnow_math::checked(__musl_powf(x, y), x, y, minnow_math::kUnderflowToZero);
}

template <bool kFused>
[[gnu::always_inline]] inline float pow_body(float x, float y) {
  const double t = y * minnow_math::log2_of_double<kFused>(x);
  if (__builtin_expect(__builtin_isless(__builtin_fabs(t), 126.0), 1))  // quiet for a NaN
    return static_cast<float>(minnow_math::exp2_over_32<kFused>(t * 32));
  return pow_special(x, y);
}

MINNOW_FMA_PATHS(float, pow_fast, pow_body, (float x, float y), (x, y))

}  // namespace

extern "C" float powf(float x, float y) {
  const bool y_finite = (__builtin_bit_cast(uint32_t, y) & 0x7f800000u) != 0x7f800000u;
  if (__builtin_expect(minnow_math::positive_finite(x) && y_finite, 1)) return pow_fast(x, y);
  return pow_special(x, y);
}
