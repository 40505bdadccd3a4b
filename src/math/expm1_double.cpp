// expm1 of a double from 0.7 up in magnitude, on a processor with fused
// multiply-add: minnow's own. e^x = 2^k (s + rest) from exp2's table
// (2^(j/128) in two parts, exp2_double.cpp), x = n log(2)/128 + u with u's
// head exact (log(2)/128 in a 29-bit head and a tail) and e^u - 1 - u from
// its series to u^6 (|u| <= 2^-8.5: within 2^-60); 2^k s - 1 is an exact
// two-sum, so the result is rounded once, within about 0.51 ulp: from 0.7
// up e^x - 1 is at least half of e^x or of 1, so nothing cancels. Nearer 0,
// beyond 700, for special arguments and on processors without FMA musl's
// expm1, renamed __musl_expm1, with errno as glibc sets it.
#include <stdint.h>

#include "errno_rules.h"
#include "fma_paths.h"

extern "C" double __musl_expm1(double);

namespace minnow_math {
extern const double kExp2Table128[128][2];
}

namespace {

inline bool fused_range(double x) {
  const double ax = __builtin_fabs(x);
  return __builtin_isgreaterequal(ax, 0.7) && __builtin_isless(ax, 700.0);
}

[[gnu::target("fma")]] double expm1_fused(double x) {
  constexpr double kShift = 0x1.8p52;
  const double shifted = __builtin_fma(x, 0xb8aa3b295c17fp-44, kShift);  // x 128/log(2)
  const double nf = shifted - kShift;
  const int64_t n = static_cast<int64_t>(__builtin_bit_cast(uint64_t, shifted) -
                                         __builtin_bit_cast(uint64_t, kShift));
  const double rh = __builtin_fma(-nf, 0x162e42ffp-36, x);  // exact
  const double rm = -nf * -0xb8c21950d8713p-93;
  const double u = rh + rm, u2 = u * u;
  const double q = u2 * (__builtin_fma(u, 1 / 6.0, 0.5) +
                         u2 * (__builtin_fma(u, 1 / 120.0, 1 / 24.0) + u2 * (1 / 720.0)));
  const double(&t)[2] = minnow_math::kExp2Table128[n & 127];
  const double a = t[0] * rh, a_lost = __builtin_fma(t[0], rh, -a);
  const double s = t[0] + a, s_lost = (t[0] - s) + a;  // |t[0]| > |a|
  const double rest = s_lost + (a_lost + __builtin_fma(t[0], rm + q, t[1] * (1 + u)));
  const double scale = __builtin_bit_cast(double, static_cast<uint64_t>((n >> 7) + 1023) << 52);
  const double big = s * scale, small = rest * scale;  // e^x = big + small; big exact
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

[[gnu::noinline]] double expm1_otherwise(double x) {
  if (fused_range(x) && minnow_math::have_fma()) return expm1_fused(x);
  return minnow_math::checked(__musl_expm1(x), x, 0.0, minnow_math::kUnderflowIgnored);
}

}  // namespace

extern "C" double expm1(double x) {
  if (__builtin_expect(fused_range(x) && minnow_math::__minnow_math_fma > 0, 1))
    return expm1_fused(x);
  return expm1_otherwise(x);
}
