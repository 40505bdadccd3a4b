// SPDX-License-Identifier: MIT
// vsnprintf, vsprintf, vdprintf and vasprintf: thin entry points to their
// bodies in printf_family.cpp, with the floating-point conversions and the
// positional pass linked, since stdio.h cannot check a format that comes
// with a list. An object apart from snprintf.cpp's, whose entry points
// link no positional pass.

#include <stdarg.h>
#include <stddef.h>

#include "../internal/sink.h"
#include "minnow.h"

using namespace minnow;

extern "C" {

int vsnprintf(char *dest, size_t size, const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  MINNOW_LINK_POSITIONAL_PASS();
  return bounded_format(dest, size, fmt, args, complete_directive, true);
}

int vsprintf(char *dest, const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  MINNOW_LINK_POSITIONAL_PASS();
  return bounded_format(dest, unbounded, fmt, args, complete_directive, true);
}

int vdprintf(int fd, const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  MINNOW_LINK_POSITIONAL_PASS();
  return descriptor_format(fd, fmt, args, complete_directive, true);
}

int vasprintf(char **result, const char *fmt, va_list args) {
  MINNOW_LINK_FLOAT_FORMATTING();
  MINNOW_LINK_POSITIONAL_PASS();
  return heap_format(result, fmt, args, complete_directive, true);
}

}  // extern "C"
