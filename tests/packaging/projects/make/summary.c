/* SPDX-License-Identifier: MIT */
#include "stats.h"

#include <math.h>

/* One pass accumulates three sums; the deviation divides by n, not n - 1, and the geometric mean
   averages logarithms, so no long product can overflow. */
struct summary summarize(const double *values, size_t n) {
  double sum = 0, squares = 0, logs = 0;
  for (size_t i = 0; i < n; i++) {
    sum += values[i];
    squares += values[i] * values[i];
    logs += log(values[i]);
  }
  struct summary s;
  s.mean = sum / n;
  s.deviation = sqrt(squares / n - s.mean * s.mean);
  s.geometric_mean = exp(logs / n);
  s.root_mean_square = sqrt(squares / n);
  return s;
}
