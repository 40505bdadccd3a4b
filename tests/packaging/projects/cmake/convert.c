/* SPDX-License-Identifier: MIT */
#include "convert.h"

#include <stddef.h>
#include <string.h>

/* Converts through a common base: lengths by their size in metres, temperatures by way of kelvin.
   Lengths are tried first, and a pair that mixes the two kinds ends as unknown. */
static const struct {
  const char *name;
  double metres;
} lengths[] = {{"m", 1}, {"km", 1000}, {"mi", 1609.344}, {"ft", 0.3048}, {"in", 0.0254}};

static double metres_per(const char *unit) {
  for (size_t i = 0; i < sizeof lengths / sizeof *lengths; i++)
    if (strcmp(lengths[i].name, unit) == 0)
      return lengths[i].metres;
  /* No length in the table is 0, so 0 can stand for an unknown unit. */
  return 0;
}

static int to_kelvin(double value, const char *unit, double *kelvin) {
  if (strcmp(unit, "K") == 0)
    *kelvin = value;
  else if (strcmp(unit, "C") == 0)
    *kelvin = value + 273.15;
  else if (strcmp(unit, "F") == 0)
    *kelvin = (value - 32) * 5 / 9 + 273.15;
  else
    return 0;
  return 1;
}

double convert(double value, const char *from, const char *to, int *known) {
  double a = metres_per(from), b = metres_per(to), k;
  *known = 1;
  /* 5280 ft to mi is 5280 * 0.3048 / 1609.344 = 1. */
  if (a && b)
    return value * a / b;
  if (to_kelvin(value, from, &k)) {
    if (strcmp(to, "K") == 0)
      return k;
    if (strcmp(to, "C") == 0)
      return k - 273.15;
    /* 100 C arrives here as 373.15 K and gives 212. */
    if (strcmp(to, "F") == 0)
      return (k - 273.15) * 9 / 5 + 32;
  }
  *known = 0;
  return 0;
}
