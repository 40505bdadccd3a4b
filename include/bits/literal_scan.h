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

/* Byte i of the literal f whose length is n: the byte at i, or past the
 * end the terminating zero itself, so that the read never leaves the
 * string. Before gcc folds a caller's __builtin_constant_p to 0 for a
 * format that is not a literal, it still optimises the scan: it threads
 * the scan's paths (f one literal on one path, another on the next, as
 * for `c ? "0x%llx" : "%lld"`) before it has folded the strlen that guards
 * each read, and a read of byte 7 of a 7-byte literal on such a path is
 * what -Warray-bounds reports. A read that stops at the terminating zero
 * stays within the literal on every path. */
#define __MINNOW_AT(f, i, n) (f)[(i) < (n) ? (i) : (n)]

/* A scan runs a small state machine over bytes 0 .. 127 of f, of length n
 * (the caller computes __builtin_strlen(f)): NEXT(s, c) is the state after
 * byte c in state s, a number read from string literals
 * (bits/directive_check.h and bits/format.h define theirs), and 0 the
 * state before the first byte. Each byte is read once and each state used
 * once, so what the compiler parses and folds grows with the 128 bytes,
 * not with the bytes each one's meaning depends on. It comes in two forms,
 * each numbering a run of bytes in decimal, h followed by each digit:
 *   - __MINNOW_SCAN128_STEPS(NEXT, f, n, s): 128 statements, each moving
 *     the variable s (0 before them) on by one byte, for gcc's inline
 *     wrappers, whose optimiser folds s when f is a literal. (g++ parses a
 *     state nested 128 deep in one expression in time that grows with the
 *     square of the depth: it folds each level's index anew.)
 *   - __MINNOW_SCAN128(NEXT, f, n): one expression, the state after byte
 *     127, for clang's attributes, which take an expression. */
#define __MINNOW_STEPS10(NEXT, f, n, s, h) \
  s = NEXT(s, __MINNOW_AT(f, h##0u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##1u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##2u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##3u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##4u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##5u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##6u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##7u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##8u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##9u, n));
#define __MINNOW_STEPS8(NEXT, f, n, s, h) \
  s = NEXT(s, __MINNOW_AT(f, h##0u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##1u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##2u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##3u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##4u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##5u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##6u, n)); \
  s = NEXT(s, __MINNOW_AT(f, h##7u, n));
#define __MINNOW_SCAN128_STEPS(NEXT, f, n, s)                                             \
  __MINNOW_STEPS10(NEXT, f, n, s, ) __MINNOW_STEPS10(NEXT, f, n, s, 1)                     \
  __MINNOW_STEPS10(NEXT, f, n, s, 2) __MINNOW_STEPS10(NEXT, f, n, s, 3)                    \
  __MINNOW_STEPS10(NEXT, f, n, s, 4) __MINNOW_STEPS10(NEXT, f, n, s, 5)                    \
  __MINNOW_STEPS10(NEXT, f, n, s, 6) __MINNOW_STEPS10(NEXT, f, n, s, 7)                    \
  __MINNOW_STEPS10(NEXT, f, n, s, 8) __MINNOW_STEPS10(NEXT, f, n, s, 9)                    \
  __MINNOW_STEPS10(NEXT, f, n, s, 10) __MINNOW_STEPS10(NEXT, f, n, s, 11)                  \
  __MINNOW_STEPS8(NEXT, f, n, s, 12)

#define __MINNOW_SCAN10(NEXT, f, n, s, h) \
  NEXT(NEXT(NEXT(NEXT(NEXT(NEXT(NEXT(NEXT(NEXT(NEXT(s, \
       __MINNOW_AT(f, h##0u, n)), \
       __MINNOW_AT(f, h##1u, n)), \
       __MINNOW_AT(f, h##2u, n)), \
       __MINNOW_AT(f, h##3u, n)), \
       __MINNOW_AT(f, h##4u, n)), \
       __MINNOW_AT(f, h##5u, n)), \
       __MINNOW_AT(f, h##6u, n)), \
       __MINNOW_AT(f, h##7u, n)), \
       __MINNOW_AT(f, h##8u, n)), \
       __MINNOW_AT(f, h##9u, n))
#define __MINNOW_SCAN8(NEXT, f, n, s, h) \
  NEXT(NEXT(NEXT(NEXT(NEXT(NEXT(NEXT(NEXT(s, \
       __MINNOW_AT(f, h##0u, n)), \
       __MINNOW_AT(f, h##1u, n)), \
       __MINNOW_AT(f, h##2u, n)), \
       __MINNOW_AT(f, h##3u, n)), \
       __MINNOW_AT(f, h##4u, n)), \
       __MINNOW_AT(f, h##5u, n)), \
       __MINNOW_AT(f, h##6u, n)), \
       __MINNOW_AT(f, h##7u, n))
#define __MINNOW_SCAN128(NEXT, f, n)                                                      \
  __MINNOW_SCAN8(NEXT, f, n, __MINNOW_SCAN10(NEXT, f, n, __MINNOW_SCAN10(NEXT, f, n,         \
  __MINNOW_SCAN10(NEXT, f, n, __MINNOW_SCAN10(NEXT, f, n, __MINNOW_SCAN10(NEXT, f, n,        \
  __MINNOW_SCAN10(NEXT, f, n, __MINNOW_SCAN10(NEXT, f, n, __MINNOW_SCAN10(NEXT, f, n,        \
  __MINNOW_SCAN10(NEXT, f, n, __MINNOW_SCAN10(NEXT, f, n, __MINNOW_SCAN10(NEXT, f, n,        \
  __MINNOW_SCAN10(NEXT, f, n, 0, ), 1), 2), 3), 4), 5), 6), 7), 8), 9), 10), 11), 12)

/* 32 bytes of class 0, for the byte-class tables of the machines. */
#define __MINNOW_CLASS0_32                                                                  \
  "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"

#endif /* MINNOW_BITS_LITERAL_SCAN_H */
