// SPDX-License-Identifier: MIT
// The floating-point conversions of the formatter (format_float.h) rounding
// in the current rounding mode, as glibc's printf does: to nearest, upward,
// downward or toward zero, read from the x87's control word, which glibc's
// printf reads (fesetround, fesetenv and fesetmode set it and MXCSR's
// alike). This copy takes the place of format_float.cpp's, which rounds to
// nearest only, in a program that links this object: fenv.h's functions
// that can set the rounding mode name it (fenv/fesetround.cpp), and no
// other code does.

#include <stdarg.h>

#include "format_float.h"

namespace {

minnow::Rounding current_rounding(bool negative) {
  using minnow::Rounding;
  unsigned short word;
  asm volatile("fnstcw %0" : "=m"(word));
  switch ((word >> 10) & 3) {
    case 1:  // downward
      return negative ? Rounding::away : Rounding::truncate;
    case 2:  // upward
      return negative ? Rounding::truncate : Rounding::away;
    case 3:  // toward zero
      return Rounding::truncate;
    default:
      return Rounding::nearest;
  }
}

}  // namespace

extern "C" void __minnow_format_float_rounded(minnow::Sink &s, const minnow::Conversion &c,
                                              va_list *args) {
  minnow::format_float<current_rounding>(s, c, args);
}

// The name fenv/fesetround.cpp refers to, to link this object; the name of
// the conversion itself would not do, as format_float.cpp's object defines
// it too and may meet the reference alone.
extern "C" void __minnow_rounding_in_mode(minnow::Sink &s, const minnow::Conversion &c,
                                          va_list *args)
    __attribute__((alias("__minnow_format_float_rounded")));
