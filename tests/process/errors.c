/* SPDX-License-Identifier: MIT */
/* errno and the error texts in a C program. Built twice: as plain C, which
 * gets POSIX's int strerror_r, and with _GNU_SOURCE, which gets GNU's
 * char *strerror_r; each on minnow and on glibc, which must print the same.
 * On minnow errno is one int of the process (minnow runs one thread). */
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Which strerror_r the headers declared, by its type. */
#define FORM_OF(f) \
  _Generic(&(f), int (*)(int, char *, size_t): "POSIX", char *(*)(int, char *, size_t): "GNU", \
           default: "neither")

int main(void) {
  char small[12];
  printf("strerror_r: %s form\n", FORM_OF(strerror_r));
#ifdef _GNU_SOURCE
  {
    char *text = strerror_r(ERANGE, small, sizeof small);
    printf("ERANGE: %s, in the buffer: %d\n", text, text == small);
    text = strerror_r(-7, small, sizeof small);
    printf("-7: %s, in the buffer: %d\n", text, text == small);
    printf("ENOENT: %s, %s\n", strerrorname_np(ENOENT), strerrordesc_np(ENOENT));
  }
#else
  {
    char ample[64];
    int result = strerror_r(ERANGE, small, sizeof small);
    printf("ERANGE cut: %d, %s\n", result == ERANGE, small);
    result = strerror_r(ERANGE, ample, sizeof ample);
    printf("ERANGE: %d, %s\n", result, ample);
    result = strerror_r(-7, small, sizeof small);
    printf("-7: %d, %s\n", result == EINVAL, small);
  }
#endif
  printf("strerror: %s; %s\n", strerror(ENOENT), strerror(12345));

  /* errno as each call leaves it: set where glibc sets it, else untouched. */
  const char *cut_short = "abc%", *nothing = "";
  errno = 0;
  long value = strtol("99999999999999999999", NULL, 10);
  printf("strtol saturates: %d, errno %d\n", value == LONG_MAX, errno);
  errno = 0;
  value = strtol("12", NULL, 1);
  printf("strtol in base 1: %d, errno %d\n", (int)value, errno);
  errno = 0;
  value = strtol("12", NULL, 10);
  printf("strtol of 12: %d, errno %d\n", (int)value, errno);
  errno = 0;
  double number = strtod("1e-400", NULL);
  printf("strtod underflows: %d, errno %d\n", number == 0, errno);
  errno = 0;
  number = strtod("0x1p-1074", NULL);
  printf("strtod of an exact subnormal: %d, errno %d\n", number > 0, errno);
  errno = 0;
  int count = snprintf(small, sizeof small, cut_short, 1);
  printf("snprintf cut short: %d, errno %d\n", count, errno);
  errno = 0;
  count = dprintf(-1, "text");
  printf("dprintf to no descriptor: %d, errno %d\n", count, errno);
  errno = 0;
  count = dprintf(-1, nothing, 0);
  printf("dprintf of nothing to no descriptor: %d, errno %d\n", count, errno);
  return 0;
}
