/* SPDX-License-Identifier: MIT */
/* One line formatted into a buffer, integers only: snprintf of a string
 * and a number, written out. */
#include <stdio.h>
#include <unistd.h>

int main(int argc, char **argv) {
  char line[256];
  const int n = snprintf(line, sizeof line, "%s %d\n", argv[0], argc);
  write(STDOUT_FILENO, line, (size_t)n);
  return 0;
}
