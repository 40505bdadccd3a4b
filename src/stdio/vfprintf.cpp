// SPDX-License-Identifier: MIT
// vfprintf: the formatter into a stream (stream_format.cpp), with the
// floating-point conversions and the positional pass linked, since stdio.h
// cannot check a format that comes with a list. An object apart from
// fprintf's, which links no positional pass.

#include <stdarg.h>
#include <stdio.h>

#include "../internal/sink.h"
#include "../internal/stream.h"

extern "C" {

int vfprintf(FILE *f, const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  MINNOW_LINK_POSITIONAL_PASS();
  minnow::check_stream(f, "vfprintf");
  return minnow::stream_format(f, fmt, args, minnow::complete_directive, true);
}

}  // extern "C"
