/* SPDX-License-Identifier: MIT */
#ifndef HISTOGRAM_SAMPLE_H
#define HISTOGRAM_SAMPLE_H
#include <stdint.h>

/* The next of a fixed sequence of numbers with a normal distribution of mean
   0 and deviation 1 (Box-Muller on a xorshift generator seeded with *state). */
double sample_normal(uint64_t *state);
#endif
