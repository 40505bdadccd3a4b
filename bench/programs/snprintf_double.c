/* SPDX-License-Identifier: MIT */
/* One line formatted into a buffer with a double: snprintf of a string and
 * a number with three decimals, written out. */
#include <stdio.h>
#include <unistd.h>

int main(int argc, char **argv) {
  char line[256];
  const int n = snprintf(line, sizeof line, "%s %.3f\n", argv[0], argc / 3.0);
  write(STDOUT_FILENO, line, (size_t)n);
  return 0;
}
