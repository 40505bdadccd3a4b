// SPDX-License-Identifier: MIT
// fprintf: the formatter into a stream (stream_format.cpp), with the
// floating-point conversions linked. It lives apart from the integer-only
// entry point (integer_only.cpp), so that a program linked with
// -Wl,--wrap=fprintf links none of this object and none of those
// conversions, apart from printf (printf.cpp), so that a program printing
// to stderr alone does not link stdout, and apart from vfprintf
// (vfprintf.cpp), which links the positional pass.

#include <stdarg.h>
#include <stdio.h>

#include "../internal/sink.h"
#include "../internal/stream.h"

extern "C" {

int fprintf(FILE *f, const char *fmt, ...) {
  MINNOW_LINK_FLOAT_FORMATTING();
  minnow::check_stream(f, "fprintf");
  va_list args;
  va_start(args, fmt);
  const int n = minnow::stream_format(f, fmt, args, minnow::complete_directive, true);
  va_end(args);
  return n;
}

}  // extern "C"
