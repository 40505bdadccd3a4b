// SPDX-License-Identifier: MIT
// The floating-point conversions of the formatter (format_float.h) rounding
// to nearest with ties to even, the mode every program starts in: the copy
// a program gets unless it links one of fenv.h's functions that set the
// rounding mode, which bring format_rounding.cpp's copy in its place.
//
// The formatter reaches the conversions through a weak reference (sink.h):
// the functions that can meet a floating-point argument (snprintf.cpp,
// printf.cpp, fprintf.cpp) name this object to link them, and a program
// whose calls all go through the integer-only entry points
// (integer_only.cpp, bits/format.h) links none of it.

#include "format_float.h"

#include <stdarg.h>
#include <stddef.h>

#include "../internal/sink.h"
#include "minnow.h"

namespace {

constexpr minnow::Rounding to_nearest(bool) { return minnow::Rounding::nearest; }

}  // namespace

// Weak, so that format_rounding.cpp's definition takes its place where it
// is linked.
extern "C" [[gnu::weak]] void __minnow_format_float_rounded(minnow::Sink &s,
                                                            const minnow::Conversion &c,
                                                            va_list *args) {
  minnow::format_float<to_nearest>(s, c, args);
}

// The name the formatter calls (sink.h): one jump to whichever copy the
// program has.
extern "C" void __minnow_format_float(minnow::Sink &s, const minnow::Conversion &c,
                                      va_list *args) {
  __minnow_format_float_rounded(s, c, args);
}

// A strong name for the floating-point conversions, which a function in
// another object names (MINNOW_LINK_FLOAT_FORMATTING) to link them.
extern "C" void __minnow_float_formatting(minnow::Sink &s, const minnow::Conversion &c,
                                          va_list *args)
    __attribute__((alias("__minnow_format_float")));
