/* SPDX-License-Identifier: MIT */
/* The machines that read a literal format at compile time (the exact core's
 * directive check, bits/directive_check.h, snprintf's plain formats and the
 * formats the complete directives take whole, bits/format.h, and scanf's
 * formats without a position or %m, bits/scan.h), run here on formats given
 * at run time: a compiler folds the same expressions when the format is a
 * literal. Compiled as C against minnow's headers alone. */
#include "bits/directive_check.h"
#include "bits/format.h"
#include "bits/scan.h"

/* format_scan(f, machine, form): machine 0 printf's check, 1 sprintf's, 2
 * snprintf's plain formats, 3 the formats the complete directives take
 * whole, 4 scanf's formats without a position or %m; form 0 the expression
 * clang's attributes take, 1 the statements gcc's wrappers run. The answer:
 * the format is refused (machines 0 and 1), plain (machine 2) or checked
 * (machines 3 and 4). */
int format_scan(const char *f, int machine, int form) {
  __SIZE_TYPE__ n = __builtin_strlen(f);
  int s = 0;
  if (form == 0) {
    if (machine == 0) return __MINNOW_PRINTF_BAD(f, n);
    if (machine == 1) return __MINNOW_SPRINTF_BAD(f, n);
    if (machine == 3) return __MINNOW_CHECKED_FORMAT(f, n);
    if (machine == 4) return __MINNOW_SCANF_CHECKED(f, n);
    return __MINNOW_PLAIN_FORMAT(f, n);
  }
  if (machine == 3) {
    __MINNOW_SCAN128_STEPS(__MINNOW_CHECKED_NEXT, f, n, s)
    return n < 128 && s != 10;
  }
  if (machine == 4) {
    __MINNOW_SCAN128_STEPS(__MINNOW_SCANF_NEXT, f, n, s)
    return n < 128 && s != 5;
  }
  if (machine == 0) {
    __MINNOW_SCAN128_STEPS(__MINNOW_PRINTF_NEXT, f, n, s)
    return s == 3;
  }
  if (machine == 1) {
    __MINNOW_SCAN128_STEPS(__MINNOW_SPRINTF_NEXT, f, n, s)
    return s == 3;
  }
  __MINNOW_SCAN128_STEPS(__MINNOW_PLAIN_NEXT, f, n, s)
  return n < 128 && s == 0;
}
