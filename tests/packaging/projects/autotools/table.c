/* SPDX-License-Identifier: MIT */
#include "config.h"
#include "table.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Writes one line per radius with the radius, area and circumference, and sums the areas back from
   such a file. */
int table_write(const char *path, unsigned rows) {
  FILE *f = fopen(path, "w");
  if (!f)
    return -1;
  for (unsigned r = 1; r <= rows; r++) {
    double radius = r;
    fprintf(f, "%u %.6f %.6f\n", r, M_PI * radius * radius, 2 * M_PI * radius);
  }
  /* Buffered output may reach the file only here, so a failed close counts as a failed write. */
  if (fclose(f) != 0)
    return -1;
  return (int)rows;
}

double table_sum(const char *path, size_t *lines) {
  FILE *f = fopen(path, "r");
  char line[128];
  double sum = 0;
  *lines = 0;
  if (!f)
    return -1;
  while (fgets(line, sizeof line, f)) {
    char *area = strchr(line, ' ');
    if (!area)
      break;
    /* strtod stops at the next space: "3 28.274334 18.849556" adds 28.274334. */
    sum += strtod(area + 1, NULL);
    ++*lines;
  }
  fclose(f);
  return sum;
}
