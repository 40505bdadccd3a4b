// SPDX-License-Identifier: MIT
// vprintf: the formatter into stdout (stream_format.cpp), with the
// floating-point conversions and the positional pass linked, since stdio.h
// cannot check a format that comes with a list. An object apart from
// standard mode's printf, which links no positional pass.

#include <stdarg.h>
#include <stdio.h>

#include "../internal/sink.h"

extern "C" {

int vprintf(const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  MINNOW_LINK_POSITIONAL_PASS();
  return minnow::stream_format(stdout, fmt, args, minnow::complete_directive, true);
}

}  // extern "C"
