/* SPDX-License-Identifier: MIT */
/* circle: prints what configure found (config.h), then computes a table of
   circles, writes it to a file, reads it back and sums it. */
#include "config.h"
#include "table.h"

#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* A macro's value as text, or its own name when it is not defined. */
#define TEXT(x) #x
/* The extra step lets the argument expand before TEXT turns it into a string; TEXT alone would
   give the macro's name. */
#define VALUE(x) TEXT(x)
/* #macro takes the name unexpanded, while VALUE supplies what it expands to. */
#define SHOW(macro) show(#macro, VALUE(macro))

/* An undefined macro expands to itself, so equal strings mean that it has no definition. */
static void show(const char *name, const char *value) {
  printf("%-32s %s\n", name, strcmp(name, value) ? value : "(undefined)");
}

static void goodbye(void) { puts("atexit: the handler ran"); }

int main(void) {
  SHOW(PACKAGE_STRING);
  SHOW(HAVE_STDIO_H);
  SHOW(HAVE_STDLIB_H);
  SHOW(HAVE_STRING_H);
  SHOW(HAVE_UNISTD_H);
  SHOW(HAVE_FCNTL_H);
  SHOW(HAVE_ERRNO_H);
  SHOW(HAVE_SYS_STAT_H);
  SHOW(HAVE_SYS_TYPES_H);
  SHOW(HAVE_MATH_H);
  SHOW(HAVE_INTTYPES_H);
  SHOW(HAVE_STDINT_H);
  SHOW(HAVE_STRINGS_H);
  SHOW(HAVE_NONEXISTENT_HEADER_XYZ_H);
  SHOW(HAVE_STRDUP);
  SHOW(HAVE_SNPRINTF);
  SHOW(HAVE_GETPID);
  SHOW(HAVE_ATEXIT);
  SHOW(HAVE_STRCHR);
  SHOW(HAVE_MADE_UP_FUNCTION_XYZ);
  SHOW(SIZEOF_LONG);
  SHOW(SIZEOF_OFF_T);
  SHOW(STDC_HEADERS);

  /* The handler runs after main returns, so its line comes after the rest of the output. */
  if (atexit(goodbye) != 0)
    return 1;

  for (int i = 0; i <= 8; i++) {
    double x = i * M_PI / 8;
    printf("sin(%d*pi/8) = %f  sqrt(%d) = %.9f\n", i, sin(x), i, sqrt(i));
  }

  const char *path = "circle-table.txt";
  int written = table_write(path, 12);
  size_t lines;
  double sum = table_sum(path, &lines);
  /* The squares of 1 to 12 sum to 12 * 13 * 25 / 6 = 650, so the areas sum to 650 pi. Four
     decimals hide the rounding of the areas in the file, which has six. */
  printf("wrote %d lines, read %zu, areas sum to %.4f (expected %.4f)\n", written, lines, sum,
         M_PI * 12 * 13 * 25 / 6);

  char *name = strdup("circle of radius 12");
  char label[16];
  /* snprintf returns the length it wanted, 19 letters and two brackets = 21, but keeps 15 and the
     terminator in the 16 bytes. */
  int full = snprintf(label, sizeof label, "[%s]", name);
  /* Searching for 0 finds the terminator, so the difference is the length, 19. */
  printf("label %s (%d wanted, %zu kept), %u letters to the end\n", label, full, strlen(label),
         (unsigned)(strchr(name, 0) - name));
  free(name);

  errno = 0;
  int fd = open("no-such-folder/no-such-file", O_RDONLY);
  printf("open of a missing file: %d, errno %d (%s)\n", fd, errno, strerror(errno));
  /* Cleared again so that the number printed next comes from fopen and not from the open above. */
  errno = 0;
  FILE *missing = fopen("no-such-folder/no-such-file", "r");
  printf("fopen of a missing file: %s, errno %d\n", missing ? "opened" : "NULL", errno);

  printf("getpid() is %s\n", getpid() > 0 ? "positive" : "not positive");
  return 0;
}
