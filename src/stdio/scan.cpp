// SPDX-License-Identifier: MIT
// The standard layer's one scanner: every function that scans (sscanf and
// vsscanf, and the stream functions of stream_scan.cpp) runs its format
// through scan_with() over a source. This object's scan_with is the copy
// without positions and %m (scan_directives.h), weak: scan_rare.cpp's takes
// its place in a program that links it. The floating-point conversions are
// scan_float's, in an object of its own (see scanner.h).

#include <stdarg.h>
#include <stddef.h>
#include <string.h>

#include "../internal/scanner.h"
#include "scan_directives.h"

namespace minnow {

[[gnu::weak]] int scan_with(Source &s, const char *f, va_list args, FloatScanner *floats) {
  return scan_directives<false>(s, f, args, floats);
}

int string_scan(const char *text, const char *format, va_list args, FloatScanner *floats) {
  Source s;
  s.start = s.pos = reinterpret_cast<const unsigned char *>(text);
  s.end = s.start + strlen(text);
  s.before = 0;
  s.refill = nullptr;
  s.failed = false;
  return scan_with(s, format, args, floats);
}

}  // namespace minnow

// The integer-only entry point, which a program that scans integers only
// links in place of sscanf with the linker's -Wl,--wrap=sscanf: the linker
// then turns each reference to sscanf into one to __wrap_sscanf, an alias of
// this. It saves no vector registers, and a floating-point conversion that
// reaches it ends the program loudly.
extern "C" {

[[gnu::target("general-regs-only")]] int __minnow_sscanf_int(const char *text, const char *format,
                                                             ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow::string_scan(text, format, args, nullptr);
  va_end(args);
  return n;
}

int __wrap_sscanf(const char *text, const char *format, ...)
    __attribute__((alias("__minnow_sscanf_int")));

}  // extern "C"
