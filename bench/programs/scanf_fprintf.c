/* SPDX-License-Identifier: MIT */
/* Numbers read with scanf and printed with fprintf: each integer on
 * standard input, doubled, on standard output, and a count on standard
 * error. Integers only. */
#include <stdio.h>

int main(void) {
  int n, count = 0;
  while (scanf("%d", &n) == 1) {
    fprintf(stdout, "%d\n", 2 * n);
    count++;
  }
  fprintf(stderr, "%d numbers\n", count);
  return 0;
}
