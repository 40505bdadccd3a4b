// SPDX-License-Identifier: MIT
// Standard mode's printf: the formatter into stdout (stream_format.cpp),
// with the floating-point conversions linked. (The exact core's printf is
// minnow.o's; vprintf, which links the positional pass, is vprintf.cpp's.)

#include <stdarg.h>
#include <stdio.h>

#include "../internal/sink.h"

extern "C" {

// printf in standard mode, the default face (stdio.h gives a program there
// this name for printf): complete, on stdout's buffer.
int __minnow_printf(const char *fmt, ...) {
  MINNOW_LINK_FLOAT_FORMATTING();
  va_list args;
  va_start(args, fmt);
  const int n = minnow::stream_format(stdout, fmt, args, minnow::complete_directive, true);
  va_end(args);
  return n;
}

}  // extern "C"
