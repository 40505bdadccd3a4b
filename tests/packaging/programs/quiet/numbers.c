/* SPDX-License-Identifier: MIT */
/* Sorts the numbers given as arguments (or a built-in list): parsed with
 * strtol and its end pointer and ERANGE, kept in an array grown with
 * realloc, sorted with qsort, looked up with bsearch. */
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

/* Parses words into longs, gathers them in a growing array, sorts it and searches it. The
   comparator serves both qsort and bsearch, which must agree on the order, and it compares rather
   than subtracts because a difference of longs can overflow. Words that are not numbers are
   reported and left out, and a few standard integer helpers are shown at the end. */
static int compare_longs(const void *a, const void *b) {
  const long x = *(const long *)a;
  const long y = *(const long *)b;
  return (x > y) - (x < y);
}

static int parse(const char *text, long *out) {
  char *end;
  errno = 0;
  /* Base 0 reads the prefix: "0x1f" is 31 and "017" is octal, 15. */
  const long value = strtol(text, &end, 0);
  /* end equals text when nothing was converted, as with "x3"; a character left at end means
     trailing text. */
  if (end == text || *end != '\0') return 0;
  /* On overflow strtol returns the nearest limit, so "99999999999999999999" is kept as LONG_MAX
     and still counts as parsed. errno was cleared above because success leaves it alone. */
  if (errno == ERANGE) {
    fprintf(stderr, "%s: out of range, kept as %ld\n", text, value);
  }
  *out = value;
  return 1;
}

int main(int argc, char **argv) {
  static const char *const builtin[] = {"42", "-7", "0x1f", "017", "99999999999999999999", "x3",
                                        "12", "3"};
  const char *const *words = (const char *const *)argv + 1;
  size_t count = (size_t)(argc - 1);
  if (argc < 2) {
    words = builtin;
    count = sizeof builtin / sizeof builtin[0];
  }

  long *values = NULL;
  size_t used = 0, capacity = 0;
  for (size_t i = 0; i < count; i++) {
    long v;
    if (!parse(words[i], &v)) {
      fprintf(stderr, "not a number: %s\n", words[i]);
      continue;
    }
    if (used == capacity) {
      /* Doubles from 2, so the seven built-in words that parse end with a capacity of 8. */
      capacity = capacity ? capacity * 2 : 2;
      /* values still points at the old block if this fails, so it can be freed. */
      long *grown = realloc(values, capacity * sizeof *grown);
      if (!grown) {
        free(values);
        return EXIT_FAILURE;
      }
      values = grown;
    }
    values[used++] = v;
  }
  qsort(values, used, sizeof *values, compare_longs);
  for (size_t i = 0; i < used; i++) printf("%s%ld", i ? " " : "", values[i]);
  putchar('\n');

  const long wanted = 12;
  const long *hit = bsearch(&wanted, values, used, sizeof *values, compare_longs);
  printf("12 is %s\n", hit ? "there" : "missing");
  /* The checks on used keep an empty array from being read. atoi stops at the first character that
     is not a digit and gives -15. */
  printf("sum of extremes %ld, atoi %d, labs %ld, LONG_MAX %s\n",
         used ? values[0] + values[used - 1] : 0L, atoi("  -15 apples"), labs(-9L),
         used && values[used - 1] == LONG_MAX ? "reached" : "not reached");
  div_t d = div(17, 5);
  printf("17 = 5 * %d + %d\n", d.quot, d.rem);
  int *zeros = calloc(4, sizeof *zeros);
  if (!zeros) return EXIT_FAILURE;
  printf("calloc gives %d %d %d %d\n", zeros[0], zeros[1], zeros[2], zeros[3]);
  free(zeros);
  free(values);
  return EXIT_SUCCESS;
}
