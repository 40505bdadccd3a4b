// SPDX-License-Identifier: MIT
// The floating-point conversions of the formatter (format_float.h) rounding
// to nearest with ties to even, the mode every program starts in: the copy
// a program gets unless it links one of fenv.h's functions that set the
// rounding mode, which bring format_rounding.cpp's copy in its place.
//
// The public formatting functions live here too, as thin entry points to
// their bodies in printf_family.cpp: naming any of them brings the
// floating-point conversions into the program (the formatter reaches them
// through a weak reference), while a program linked with the integer-only
// entry points (-Wl,--wrap=snprintf, see bits/format.h) links none of this
// object.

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

using namespace minnow;

extern "C" {

int vsnprintf(char *dest, size_t size, const char *fmt, va_list args) {
  return bounded_format(dest, size, fmt, args, complete_directive, true);
}

int snprintf(char *dest, size_t size, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = bounded_format(dest, size, fmt, args, complete_directive, true);
  va_end(args);
  return n;
}

int vsprintf(char *dest, const char *fmt, va_list args) {
  return bounded_format(dest, unbounded, fmt, args, complete_directive, true);
}

// sprintf in standard mode (stdio.h gives a program compiled with
// MINNOW_STANDARD this name for sprintf).
int __minnow_sprintf(char *dest, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = vsprintf(dest, fmt, args);
  va_end(args);
  return n;
}

int vdprintf(int fd, const char *fmt, va_list args) {
  return descriptor_format(fd, fmt, args, complete_directive, true);
}

int dprintf(int fd, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = descriptor_format(fd, fmt, args, complete_directive, true);
  va_end(args);
  return n;
}

int vasprintf(char **result, const char *fmt, va_list args) {
  return heap_format(result, fmt, args, complete_directive, true);
}

int asprintf(char **result, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = heap_format(result, fmt, args, complete_directive, true);
  va_end(args);
  return n;
}

}  // extern "C"

// A strong name for the floating-point conversions, which a function in
// another object names (MINNOW_LINK_FLOAT_FORMATTING) to link them.
extern "C" void __minnow_float_formatting(Sink &s, const Conversion &c, va_list *args)
    __attribute__((alias("__minnow_format_float")));
