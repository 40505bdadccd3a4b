/* SPDX-License-Identifier: MIT */
/* histogram: prints what meson found, then the histogram of 20000 draws
   of a normal distribution, in bins of a quarter of its deviation. */
#include "config.h"
#include "sample.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Prints the configuration macros, then bins the draws and prints a bar for each bin. The fixed
   seed repeats the same sequence on each run, and the sums also include draws that fall outside
   the bins. */
#define TEXT(x) #x
/* The extra level expands x before TEXT quotes it, while #macro in SHOW keeps the bare name. */
#define VALUE(x) TEXT(x)
#define SHOW(macro) show(#macro, VALUE(macro))

static void show(const char *name, const char *value) {
  /* An undefined macro expands to itself, so its two texts are equal. */
  printf("%-32s %s\n", name, strcmp(name, value) ? value : "(undefined)");
}

enum { DRAWS = 20000, BINS = 24 };

int main(void) {
  SHOW(HISTOGRAM_VERSION);
  SHOW(HAVE_STDIO_H);
  SHOW(HAVE_STRING_H);
  SHOW(HAVE_FCNTL_H);
  SHOW(HAVE_SYS_STAT_H);
  SHOW(HAVE_NONEXISTENT_HEADER_XYZ_H);
  SHOW(HAVE_STRDUP);
  SHOW(HAVE_GETPID);
  SHOW(HAVE_MADE_UP_FUNCTION_XYZ);
  SHOW(HAVE_EXP2);
  SHOW(SIZEOF_LONG);

  unsigned counts[BINS] = {0};
  uint64_t state = 0x9e3779b97f4a7c15u;
  double sum = 0, squares = 0;
  for (int i = 0; i < DRAWS; i++) {
    double x = sample_normal(&state);
    sum += x;
    squares += x * x;
    /* floor rather than truncation keeps -0.1 and 0.1 apart: they land in bins 11 and 12. */
    int bin = (int)floor(x * 4) + BINS / 2;
    if (bin >= 0 && bin < BINS)
      counts[bin]++;
  }
  printf("mean %+.6f deviation %.6f of %d draws\n", sum / DRAWS,
         sqrt(squares / DRAWS - (sum / DRAWS) * (sum / DRAWS)), DRAWS);
  for (int b = 0; b < BINS; b++) {
    char *bar = malloc(counts[b] / 40 + 1);
    if (!bar)
      return 1;
    memset(bar, '*', counts[b] / 40);
    bar[counts[b] / 40] = 0;
    printf("[%+5.2f, %+5.2f) %5u %s\n", (b - BINS / 2) / 4.0, (b + 1 - BINS / 2) / 4.0, counts[b], bar);
    free(bar);
  }
  /* erf(z / sqrt(2)) / 2 is the normal probability between 0 and z. */
  printf("exp2(10.5) = %.9f, expected share in [0, 0.25) %.6f\n", exp2(10.5), erf(0.25 / sqrt(2)) / 2);
  return 0;
}
