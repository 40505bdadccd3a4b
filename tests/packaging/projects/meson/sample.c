/* SPDX-License-Identifier: MIT */
#include "sample.h"

#include <math.h>

/* Takes the top 53 bits of a xorshift step, whose state must not be zero or it stays zero; adding
   0.5 keeps u above zero, so log(u) is finite. */
static double uniform(uint64_t *state) {
  uint64_t x = *state;
  x ^= x << 13;
  x ^= x >> 7;
  x ^= x << 17;
  *state = x;
  return ((x >> 11) + 0.5) / 9007199254740992.0;
}

double sample_normal(uint64_t *state) {
  double u = uniform(state), v = uniform(state);
  return sqrt(-2 * log(u)) * cos(2 * M_PI * v);
}
