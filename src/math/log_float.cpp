// SPDX-License-Identifier: MIT
// log, log2 and log10 of a float: minnow's own, in double (log_float.h),
// one rounding to float at the end, so within 1 ulp and nearly always the
// correctly rounded result. Zero, negative, infinite and NaN arguments go
// to musl's (renamed __musl_logf and so on), with errno as glibc sets it.
#include "log_float.h"

#include "errno_rules.h"

using minnow_math::kUnderflowIgnored;

extern "C" float __musl_logf(float);
extern "C" float __musl_log2f(float);
extern "C" float __musl_log10f(float);

namespace {

template <bool kFused>
[[gnu::always_inline]] inline float log_body(float x) {
  const minnow_math::LogParts p = minnow_math::log_parts<kFused>(x);
  return static_cast<float>(minnow_math::mul_add<kFused>(p.k, minnow_math::kLn2, p.t));
}
template <bool kFused>
[[gnu::always_inline]] inline float log2_body(float x) {
  return static_cast<float>(minnow_math::log2_of_double<kFused>(x));
}
template <bool kFused>
[[gnu::always_inline]] inline float log10_body(float x) {
  constexpr double kLog10Of2 = 0x1.34413509f79ffp-2, kInvLn10 = 0x1.bcb7b1526e50ep-2;
  const minnow_math::LogParts p = minnow_math::log_parts<kFused>(x);
  return static_cast<float>(minnow_math::mul_add<kFused>(p.k, kLog10Of2, p.t * kInvLn10));
}

MINNOW_FMA_PATHS(float, log_fast, log_body, (float x), (x))
MINNOW_FMA_PATHS(float, log2_fast, log2_body, (float x), (x))
MINNOW_FMA_PATHS(float, log10_fast, log10_body, (float x), (x))

}  // namespace

extern "C" float logf(float x) {
  if (__builtin_expect(minnow_math::positive_finite(x), 1)) return log_fast(x);
  return minnow_math::checked(__musl_logf(x), x, 0.0f, kUnderflowIgnored);
}
extern "C" float log2f(float x) {
  if (__builtin_expect(minnow_math::positive_finite(x), 1)) return log2_fast(x);
  return minnow_math::checked(__musl_log2f(x), x, 0.0f, kUnderflowIgnored);
}
extern "C" float log10f(float x) {
  if (__builtin_expect(minnow_math::positive_finite(x), 1)) return log10_fast(x);
  return minnow_math::checked(__musl_log10f(x), x, 0.0f, kUnderflowIgnored);
}
