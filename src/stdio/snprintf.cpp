// SPDX-License-Identifier: MIT
// snprintf, standard mode's sprintf, dprintf and asprintf: thin entry
// points to their bodies in printf_family.cpp, with the floating-point
// conversions linked. Each names the conversions
// (MINNOW_LINK_FLOAT_FORMATTING), so a program calling any of them can
// format doubles, while a program whose calls all go through the
// integer-only entry points (integer_only.cpp, bits/format.h) links none of
// this object and none of those conversions. stdio.h sends them the calls
// whose formats it checked; the others reach them through snprintf_any.cpp
// and its kin, which link the positional pass. The v-forms are
// vsnprintf.cpp's.

#include <stdarg.h>
#include <stddef.h>

#include "../internal/sink.h"
#include "minnow.h"

using namespace minnow;

extern "C" {

int snprintf(char *dest, size_t size, const char *fmt, ...) {
  MINNOW_LINK_FLOAT_FORMATTING();
  va_list args;
  va_start(args, fmt);
  const int n = bounded_format(dest, size, fmt, args, complete_directive, true);
  va_end(args);
  return n;
}

// sprintf in standard mode, the default face (stdio.h gives a program there
// this name for sprintf).
int __minnow_sprintf(char *dest, const char *fmt, ...) {
  MINNOW_LINK_FLOAT_FORMATTING();
  va_list args;
  va_start(args, fmt);
  const int n = bounded_format(dest, unbounded, fmt, args, complete_directive, true);
  va_end(args);
  return n;
}

int dprintf(int fd, const char *fmt, ...) {
  MINNOW_LINK_FLOAT_FORMATTING();
  va_list args;
  va_start(args, fmt);
  const int n = descriptor_format(fd, fmt, args, complete_directive, true);
  va_end(args);
  return n;
}

int asprintf(char **result, const char *fmt, ...) {
  MINNOW_LINK_FLOAT_FORMATTING();
  va_list args;
  va_start(args, fmt);
  const int n = heap_format(result, fmt, args, complete_directive, true);
  va_end(args);
  return n;
}

}  // extern "C"
