/* SPDX-License-Identifier: MIT */
#include "stats.h"

#include <stdlib.h>

/* The comparison yields 1, 0 or -1, since a difference such as 0.5 would become 0 as an int;
   median averages the two middle values when n is even. */
static int compare(const void *a, const void *b) {
  double x = *(const double *)a, y = *(const double *)b;
  return (x > y) - (x < y);
}

double median(double *values, size_t n) {
  qsort(values, n, sizeof *values, compare);
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
