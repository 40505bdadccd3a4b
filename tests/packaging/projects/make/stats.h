/* SPDX-License-Identifier: MIT */
#ifndef STATS_H
#define STATS_H
#include <stddef.h>

struct summary {
  double mean, deviation, geometric_mean, root_mean_square;
};

/* The summary of n values (n > 0; the geometric mean of positive values). */
struct summary summarize(const double *values, size_t n);
/* Sorts values in place and returns their median. */
double median(double *values, size_t n);
#endif
