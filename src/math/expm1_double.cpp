// SPDX-License-Identifier: MIT
// expm1 of a double from 0.7 up in magnitude, on a processor with fused
// multiply-add: minnow's own. e^x = 2^k (s + rest) from the fused
// exponential kernel (exp_fused.h); 2^k s - 1 is an exact two-sum, so the
// result is rounded once, within about 0.51 ulp: from 0.7 up e^x - 1 is at
// least half of e^x or of 1, so nothing cancels. Nearer 0,
// beyond 700, for special arguments and on processors without FMA musl's
// expm1, renamed __musl_expm1, with errno as glibc sets it.
#include <stdint.h>

#include "errno_rules.h"
#include "exp_fused.h"
#include "fma_paths.h"

extern "C" double __musl_expm1(double);

namespace {

inline bool fused_range(double x) {
  const double ax = __builtin_fabs(x);
  return __builtin_isgreaterequal(ax, 0.7) && __builtin_isless(ax, 700.0);
}

[[gnu::target("fma")]] double expm1_fused(double x) {
  const minnow_math::FusedExp e = minnow_math::fused_exp(x, 0.0);
  const double scale = __builtin_bit_cast(double, static_cast<uint64_t>(e.k + 1023) << 52);
  const double big = e.s * scale, small = e.rest * scale;  // e^x = big + small; big exact
  // big - 1 exactly, the larger in magnitude first
  double d, d_lost;
  if (big >= 1) {
    d = big - 1;
    d_lost = (big - d) - 1;
  } else {
    d = -1 + big;
    d_lost = big - (d + 1);
  }
  return d + (d_lost + small);
}

}  // namespace

MINNOW_FUSED_OR(double, expm1, fused_range(x), expm1_fused(x),
                minnow_math::checked(__musl_expm1(x), x, 0.0, minnow_math::kUnderflowIgnored))
