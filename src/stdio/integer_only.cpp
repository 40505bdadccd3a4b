// SPDX-License-Identifier: MIT
// The integer-only entry points of the formatter: a program that formats
// integers only links them in place of snprintf, dprintf, asprintf,
// fprintf, standard mode's printf and sprintf with the linker's --wrap
// (see bits/format.h), and with them none of the floating-point
// conversions. They save no vector registers, and a floating-point
// conversion that reaches them (its argument unread) ends the program
// loudly. The formatter reaches that ending through a weak reference, so it
// is here, in the object only these programs link.

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

#include "../internal/sink.h"
#include "../internal/stream.h"
#include "minnow.h"

// stdout, for standard mode's printf, the only caller of __minnow_printf_int:
// such a program links stdout through standard mode's set-up
// (standard_streams.cpp). A weak reference, so that programs using the other
// entry points do not link stdout for it.
#pragma weak stdout

extern "C" {

// A call through an integer-only entry point passed no floating-point
// argument for the conversion, which C leaves undefined. The program ends
// loudly rather than printing something wrong.
void __minnow_float_absent() {
  static const char message[] = "minnow: %f without a double\n";
  write(2, message, sizeof message - 1);
  exit(127);
}

[[gnu::target("general-regs-only")]] int __minnow_snprintf_int(char *dest, size_t size,
                                                               const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = minnow::bounded_format(dest, size, fmt, args, minnow::complete_directive, false);
  va_end(args);
  return n;
}

[[gnu::target("general-regs-only")]] int __minnow_dprintf_int(int fd, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = minnow::descriptor_format(fd, fmt, args, minnow::complete_directive, false);
  va_end(args);
  return n;
}

[[gnu::target("general-regs-only")]] int __minnow_asprintf_int(char **result, const char *fmt,
                                                               ...) {
  va_list args;
  va_start(args, fmt);
  const int n = minnow::heap_format(result, fmt, args, minnow::complete_directive, false);
  va_end(args);
  return n;
}

[[gnu::target("general-regs-only")]] int __minnow_sprintf_int(char *dest, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n =
      minnow::bounded_format(dest, minnow::unbounded, fmt, args, minnow::complete_directive, false);
  va_end(args);
  return n;
}

int __wrap___minnow_sprintf(char *dest, const char *fmt, ...)
    __attribute__((alias("__minnow_sprintf_int")));
int __wrap_snprintf(char *dest, size_t size, const char *fmt, ...)
    __attribute__((alias("__minnow_snprintf_int")));
int __wrap_dprintf(int fd, const char *fmt, ...) __attribute__((alias("__minnow_dprintf_int")));
int __wrap_asprintf(char **result, const char *fmt, ...)
    __attribute__((alias("__minnow_asprintf_int")));

// The integer-only entry point, which a program that formats integers only
// links in place of fprintf with -Wl,--wrap=fprintf (see bits/format.h).
[[gnu::target("general-regs-only")]] int __minnow_fprintf_int(FILE *f, const char *fmt, ...) {
  minnow::check_stream(f, "fprintf");
  va_list args;
  va_start(args, fmt);
  const int n = minnow::stream_format(f, fmt, args, minnow::complete_directive, false);
  va_end(args);
  return n;
}

int __wrap_fprintf(FILE *f, const char *fmt, ...) __attribute__((alias("__minnow_fprintf_int")));

// Standard mode's printf without the floating-point conversions, for
// -Wl,--wrap=__minnow_printf.
[[gnu::target("general-regs-only")]] int __minnow_printf_int(const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = minnow::stream_format(stdout, fmt, args, minnow::complete_directive, false);
  va_end(args);
  return n;
}

int __wrap___minnow_printf(const char *fmt, ...) __attribute__((alias("__minnow_printf_int")));

}  // extern "C"
