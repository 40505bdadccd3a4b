// SPDX-License-Identifier: MIT
// floor, ceil, trunc, rint, nearbyint and round of a double or a float: on
// a processor with the fused multiply-add paths (fma_paths.h; every such
// processor has SSE4.1) one rounding instruction, roundsd or roundss, as
// glibc selects its own; elsewhere musl's, renamed __musl_floor and so on.
// The instruction keeps -0, quiets a NaN, and raises inexact for rint only,
// as C asks.
#include "fma_paths.h"

extern "C" {
double __musl_floor(double), __musl_ceil(double), __musl_trunc(double), __musl_rint(double),
    __musl_nearbyint(double), __musl_round(double);
float __musl_floorf(float), __musl_ceilf(float), __musl_truncf(float), __musl_rintf(float),
    __musl_nearbyintf(float), __musl_roundf(float);
}

namespace {

// The instruction's immediate: the direction (1 down, 2 up, 3 toward zero,
// 4 the current rounding mode), plus 8 to raise no inexact.
constexpr int kFloor = 9, kCeil = 10, kTrunc = 11, kRint = 4, kNearbyint = 12;

template <int kMode>
[[gnu::always_inline]] inline double rounded(double x) {
  double r;
  asm("roundsd %2, %1, %0" : "=x"(r) : "x"(x), "i"(kMode));
  return r;
}
template <int kMode>
[[gnu::always_inline]] inline float rounded(float x) {
  float r;
  asm("roundss %2, %1, %0" : "=x"(r) : "x"(x), "i"(kMode));
  return r;
}

// round: halves away from zero, from the truncation; beyond 2^52 (2^23)
// every number is whole, and an infinity must not meet x - t.
inline double magnitude(double x) { return __builtin_fabs(x); }
inline float magnitude(float x) { return __builtin_fabsf(x); }
template <typename T>
[[gnu::always_inline]] inline T rounded_away(T x, T whole) {
  if (!__builtin_isless(magnitude(x), whole)) return x != x ? x + x : x;  // whole, infinite or NaN
  const T t = rounded<kTrunc>(x);
  if (magnitude(x - t) < T(0.5)) return t;
  return __builtin_signbit(x) ? t - 1 : t + 1;
}

}  // namespace

#define MINNOW_ROUNDING(name, T, step) MINNOW_FUSED_OR(T, name, true, step, __musl_##name(x))
MINNOW_ROUNDING(floor, double, rounded<kFloor>(x))
MINNOW_ROUNDING(floorf, float, rounded<kFloor>(x))
MINNOW_ROUNDING(ceil, double, rounded<kCeil>(x))
MINNOW_ROUNDING(ceilf, float, rounded<kCeil>(x))
MINNOW_ROUNDING(trunc, double, rounded<kTrunc>(x))
MINNOW_ROUNDING(truncf, float, rounded<kTrunc>(x))
MINNOW_ROUNDING(rint, double, rounded<kRint>(x))
MINNOW_ROUNDING(rintf, float, rounded<kRint>(x))
MINNOW_ROUNDING(nearbyint, double, rounded<kNearbyint>(x))
MINNOW_ROUNDING(nearbyintf, float, rounded<kNearbyint>(x))
MINNOW_ROUNDING(round, double, rounded_away(x, 0x1p52))
MINNOW_ROUNDING(roundf, float, rounded_away(x, 0x1p23f))
