// SPDX-License-Identifier: MIT
// vsscanf, vfscanf and vscanf: the scanner with the floating-point
// conversions and its full copy (positions and %m, scan_rare.cpp) linked,
// since stdio.h cannot check a format that comes with a list. An object
// apart from scanf's, sscanf's and fscanf's (scan_float.cpp), which link
// the scanner's copy without them.

#include <stdarg.h>
#include <stdio.h>

#include "../internal/scanner.h"
#include "../internal/stream.h"

extern "C" {

int vsscanf(const char *text, const char *format, va_list args) {
  MINNOW_LINK_FULL_SCANNER();
  return minnow::string_scan(text, format, args, minnow::scan_float);
}

int vfscanf(FILE *f, const char *format, va_list args) {
  MINNOW_LINK_FULL_SCANNER();
  minnow::check_stream(f, "vfscanf");
  return minnow::stream_scan(f, format, args, minnow::scan_float);
}

int vscanf(const char *format, va_list args) {
  MINNOW_LINK_FULL_SCANNER();
  return minnow::stream_scan(stdin, format, args, minnow::scan_float);
}

}  // extern "C"
