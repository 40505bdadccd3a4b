/* SPDX-License-Identifier: MIT */
/* units: prints what CMake found, then a table of conversions. */
#include "convert.h"
#include "units_config.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Prints the configuration macros, then runs a table of conversions and a small calculation with
   cbrt and pow. The macros turn a setting into its name and its value as text, and show compares
   the two. Conversions that fail are printed as well, and do not change the exit status. */
#define TEXT(x) #x
/* Expands the argument first; using TEXT directly would print the name in place of the value. */
#define VALUE(x) TEXT(x)
#define SHOW(macro) show(#macro, VALUE(macro))

/* Equal strings mean the macro was left unexpanded, so it is not defined. */
static void show(const char *name, const char *value) {
  printf("%-32s %s\n", name, strcmp(name, value) ? value : "(undefined)");
}

static const struct {
  double value;
  const char *from, *to;
} cases[] = {
    {1, "mi", "km"}, {5280, "ft", "mi"}, {100, "C", "F"}, {-40, "F", "C"}, {0, "K", "C"},
    {72, "in", "m"}, {3, "km", "parsec"}, {451, "F", "K"},
};

int main(void) {
  SHOW(UNITS_VERSION);
  SHOW(HAVE_UNISTD_H);
  SHOW(HAVE_SYS_STAT_H);
  SHOW(HAVE_NONEXISTENT_HEADER_XYZ_H);
  SHOW(HAVE_SNPRINTF);
  SHOW(HAVE_SEEK_END);
  SHOW(HAVE_MADE_UP_SYMBOL_XYZ);
  SHOW(HAVE_STRDUP);
  SHOW(HAVE_MADE_UP_FUNCTION_XYZ);
  SHOW(HAVE_CBRT);
  for (size_t i = 0; i < sizeof cases / sizeof *cases; i++) {
    int known;
    double to = convert(cases[i].value, cases[i].from, cases[i].to, &known);
    char line[80];
    /* 3 km to parsec clears known, so the line names the units and leaves out the returned 0. */
    if (known)
      snprintf(line, sizeof line, "%g %s = %.4f %s", cases[i].value, cases[i].from, to, cases[i].to);
    else
      snprintf(line, sizeof line, "%g %s: no way to %s", cases[i].value, cases[i].from, cases[i].to);
    puts(line);
  }
  /* A cube of 1 m^3 and a ball of the same volume. */
  double side = cbrt(1.0), radius = cbrt(3 / (4 * M_PI));
  /* A ball of volume 1 has radius cbrt(3 / (4 pi)) = 0.620350, which gives a surface of 4.835976. */
  printf("cube side %.6f m, ball radius %.6f m, its surface %.6f m^2\n", side, radius,
         4 * M_PI * pow(radius, 2));
  return EXIT_SUCCESS;
}
