/* SPDX-License-Identifier: MIT */
/* stats: reads samples given as text (the command line's, or a built-in
   set), prints their summary and a bar chart of them. */
#include "stats.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Parses the texts into one heap array, summarizes it, then prints the median, the bars and some
   math library results. Because median sorts that array in place, the bars come out in ascending
   order. */
static const char *const builtin[] = {"3.5", "1.25", "8", "2.75", "13", "0.5", "5.125", "21", "1e1"};

int main(int argc, char **argv) {
  const char *const *texts = argc > 1 ? (const char *const *)argv + 1 : builtin;
  size_t n = argc > 1 ? (size_t)argc - 1 : sizeof builtin / sizeof *builtin;
  double *values = malloc(n * sizeof *values);
  if (!values)
    return 1;
  for (size_t i = 0; i < n; i++) {
    char *end;
    values[i] = strtod(texts[i], &end);
    /* strtod leaves end at the first unread character, so "12x" fails on *end, and an empty text,
       where nothing is read, on end == texts[i]. */
    if (*end || end == texts[i]) {
      fprintf(stderr, "stats: not a number: %s\n", texts[i]);
      return 2;
    }
  }
  struct summary s = summarize(values, n);
  printf("%zu samples\nmean %.6f\ndeviation %.6f\ngeometric mean %.6f\nroot mean square %.6f\n", n,
         s.mean, s.deviation, s.geometric_mean, s.root_mean_square);
  printf("median %g\n", median(values, n));
  for (size_t i = 0; i < n; i++) {
    char bar[64];
    int width = (int)lround(values[i] * 2);
    memset(bar, '#', sizeof bar);
    /* Two marks per unit: 3.5 gives 7 and 21 gives 42; wider bars stop at 63, leaving the last
       byte for the terminator. */
    bar[width < 63 ? width : 63] = 0;
    printf("%8.3f %s\n", values[i], bar);
  }
  printf("floor %.1f ceil %.1f pow %.3e atan2 %.8f\n", floor(s.mean), ceil(s.mean),
         pow(s.mean, 5), atan2(s.deviation, s.mean));
  free(values);
  return 0;
}
