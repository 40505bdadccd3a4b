// SPDX-License-Identifier: MIT
// The scanner's full copy (scan_directives.h): positions (%2$d) and %m
// conversions (%ms, %mc, %m[, and their wide forms), as glibc has them. It
// takes the place of scan.cpp's weak copy in a program that links this
// object: the entry points for formats that stdio.h could not check name
// it (sscanf_any.cpp and its kin, bits/scan.h), and so do the v-forms
// (vscanf.cpp).

#include <stdarg.h>

#include "../internal/scanner.h"
#include "scan_directives.h"

// The copy itself, under the name the entry points link this object by
// (MINNOW_LINK_FULL_SCANNER, scanner.h).
extern "C" [[gnu::noinline]] int __minnow_full_scanner(minnow::Source &s, const char *f, va_list args,
                                                   minnow::FloatScanner *floats) {
  return minnow::scan_directives<true>(s, f, args, floats);
}

namespace minnow {

int scan_with(Source &s, const char *f, va_list args, FloatScanner *floats) {
  return __minnow_full_scanner(s, f, args, floats);
}

}  // namespace minnow
