/* SPDX-License-Identifier: MIT */
/*
 * bits/literal_scan.h: looking into a literal format at compile time, for
 * the checks of bits/directive_check.h and the plain formats of
 * bits/format.h. Each macro folds to a constant when f is a string literal
 * (or a constant array the compiler can see into) and the build optimises;
 * a caller tests the fold with __builtin_constant_p before it trusts it.
 */
#ifndef MINNOW_BITS_LITERAL_SCAN_H
#define MINNOW_BITS_LITERAL_SCAN_H
#pragma GCC system_header

/* Byte i of the literal f, and 0 outside it: the byte at i, or past the
 * end the terminating zero itself, so that the read never leaves the
 * string. Before gcc folds a caller's __builtin_constant_p to 0 for a
 * format that is not a literal, it still optimises the scan: it threads
 * the scan's paths (f one literal on one path, another on the next, as
 * for `c ? "0x%llx" : "%lld"`) before it has folded the strlen that
 * guards each read, and a read of byte 7 of a 7-byte literal on such a
 * path is what -Warray-bounds reports. A read that stops at the
 * terminating zero stays within the literal on every path. */
#define __MINNOW_AT(f, i) ((i) < 0 ? 0 : (f)[__MINNOW_WITHIN(f, (i) < 0 ? 0 : (unsigned long)(i))])
#define __MINNOW_WITHIN(f, u) ((u) < __builtin_strlen(f) ? (u) : __builtin_strlen(f))
/* B(f, i) holds for some i of i0 .. i0 + 127. */
#define __MINNOW_ANY4(B, f, i) (B(f, (i)) || B(f, (i) + 1) || B(f, (i) + 2) || B(f, (i) + 3))
#define __MINNOW_ANY16(B, f, i) \
  (__MINNOW_ANY4(B, f, (i)) || __MINNOW_ANY4(B, f, (i) + 4) || \
   __MINNOW_ANY4(B, f, (i) + 8) || __MINNOW_ANY4(B, f, (i) + 12))
#define __MINNOW_ANY64(B, f, i) \
  (__MINNOW_ANY16(B, f, (i)) || __MINNOW_ANY16(B, f, (i) + 16) || \
   __MINNOW_ANY16(B, f, (i) + 32) || __MINNOW_ANY16(B, f, (i) + 48))
#define __MINNOW_ANY128(B, f) (__MINNOW_ANY64(B, f, 0) || __MINNOW_ANY64(B, f, 64))

#endif /* MINNOW_BITS_LITERAL_SCAN_H */
