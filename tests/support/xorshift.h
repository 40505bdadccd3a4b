/* SPDX-License-Identifier: MIT */
/* A small xorshift* generator for the C test and benchmark programs that
 * need the same pseudo-random sequence on every C library (the allocator
 * churns of tests/process/allocator.c and bench/programs/churn.c): it uses
 * no library call, so a program's work depends on its seed alone. */
#ifndef MINNOW_TEST_XORSHIFT_H
#define MINNOW_TEST_XORSHIFT_H

/* The generator's state; start it with a nonzero seed. */
struct xorshift {
  unsigned long long state;
};

/* The next number of the sequence (the state moves on). */
static inline unsigned long long xorshift_next(struct xorshift *generator) {
  unsigned long long x = generator->state;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  generator->state = x;
  return x * 0x2545f4914f6cdd1dull;
}

#endif
