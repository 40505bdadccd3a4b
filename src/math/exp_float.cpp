// SPDX-License-Identifier: MIT
// e^x and 2^x of a float: minnow's own (exp_float.h), with errno as glibc
// sets it. musl's, renamed __musl_expf and __musl_exp2f, serve musl's other
// float functions. (A file of its own, so that programs calling other
// functions carry none of its constants.)
#include "exp_float.h"

#include <errno.h>

#include "errno_rules.h"

using minnow_math::kUnderflowIgnored;
using minnow_math::report;

// float's exp and exp2 also report a result rounded up to the smallest
// subnormal: an exact result below 2^-149, when x is below log(2^-149) or
// -149.
namespace {
[[gnu::noinline]] float report_unusual(float r, float x, float threshold) {
  if (__builtin_isless(x, threshold) && minnow_math::is_finite(x)) {
    errno = ERANGE;
    return r;
  }
  return report(r, x, 0.0f, kUnderflowIgnored);
}
[[gnu::always_inline]] inline float report_below(float r, float x, float threshold) {
  if (__builtin_expect(minnow_math::is_normal(r), 1)) return r;
  return report_unusual(r, x, threshold);
}

template <bool kFused>
[[gnu::always_inline]] inline float exp_body(float x) {
  return report_below(minnow_math::exp_of_float<kFused>(x), x, -0x1.9d1d9fccf477p+6f);  // -149 ln 2
}
template <bool kFused>
[[gnu::always_inline]] inline float exp2_body(float x) {
  return report_below(minnow_math::exp2_of_float<kFused>(x), x, -149.0f);
}
MINNOW_FMA_PATHS(float, exp_any, exp_body, (float x), (x))
MINNOW_FMA_PATHS(float, exp2_any, exp2_body, (float x), (x))
}  // namespace

extern "C" float expf(float x) { return exp_any(x); }
extern "C" float exp2f(float x) { return exp2_any(x); }
