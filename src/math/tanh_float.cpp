// tanh of a float, in double from the float exponential's kernel
// (exp_float.h): tanh|x| = 1 - 2 / (e^2|x| + 1), e^2|x| within about 2^-39,
// so the result is within 2^-40 of tanh|x| before its one rounding to float;
// below 1/16, where tanh|x| is about |x| and that error would grow beside
// it, tanh's series to x^7 takes over (within 2^-37 of the result). From
// 9.1 up tanh rounds to 1.
// (A file of its own, so that programs calling other functions carry none
// of it.)
#include "exp_float.h"

extern "C" float tanhf(float x) {
  const double ax = __builtin_fabs(static_cast<double>(x));
  double r;
  if (__builtin_expect(__builtin_isless(ax, 9.1), 1)) {  // quiet: a NaN raises nothing
    if (ax < 0.0625) {
      const double z = ax * ax;  // the series to x^7: within 2^-37 here; x times it keeps -0
      return static_cast<float>(x * (1 - z * (1 / 3.0 - z * (2 / 15.0 - z * (17 / 315.0)))));
    }
    r = 1 - 2 / (minnow_math::exp2_over_32(ax * 0x1.71547652b82fep+6) + 1);  // 64/log(2)
  } else {
    if (x != x) return x + x;
    r = 1 - 0x1p-60;  // rounds to 1, raising inexact
  }
  return static_cast<float>(__builtin_signbit(x) ? -r : r);
}
