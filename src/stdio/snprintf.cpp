// SPDX-License-Identifier: MIT
// snprintf, vsnprintf, vsprintf, standard mode's sprintf, dprintf,
// vdprintf, asprintf and vasprintf: thin entry points to their bodies in
// printf_family.cpp, with the floating-point conversions linked. Each names
// the conversions (MINNOW_LINK_FLOAT_FORMATTING), so a program calling any
// of them can format doubles, while a program whose calls all go through
// the integer-only entry points (integer_only.cpp, bits/format.h) links
// none of this object and none of those conversions.

#include <stdarg.h>
#include <stddef.h>

#include "../internal/sink.h"
#include "minnow.h"

using namespace minnow;

extern "C" {

int vsnprintf(char *dest, size_t size, const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  return bounded_format(dest, size, fmt, args, complete_directive, true);
}

int snprintf(char *dest, size_t size, const char *fmt, ...) {
  MINNOW_LINK_FLOAT_FORMATTING();
  va_list args;
  va_start(args, fmt);
  const int n = bounded_format(dest, size, fmt, args, complete_directive, true);
  va_end(args);
  return n;
}

int vsprintf(char *dest, const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  return bounded_format(dest, unbounded, fmt, args, complete_directive, true);
}

// sprintf in standard mode, the default face (stdio.h gives a program there
// this name for sprintf).
int __minnow_sprintf(char *dest, const char *fmt, ...) {
  MINNOW_LINK_FLOAT_FORMATTING();
  va_list args;
  va_start(args, fmt);
  const int n = vsprintf(dest, fmt, args);
  va_end(args);
  return n;
}

int vdprintf(int fd, const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  return descriptor_format(fd, fmt, args, complete_directive, true);
}

int dprintf(int fd, const char *fmt, ...) {
  MINNOW_LINK_FLOAT_FORMATTING();
  va_list args;
  va_start(args, fmt);
  const int n = descriptor_format(fd, fmt, args, complete_directive, true);
  va_end(args);
  return n;
}

int vasprintf(char **result, const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  return heap_format(result, fmt, args, complete_directive, true);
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
