/* SPDX-License-Identifier: MIT */
/* Directives minnow's printf and sprintf would misread, each in a call that
 * the usual format check passes: the build must stop. */
#include <stdio.h>

int main(void) {
  char line[64];
  printf("%u items in %s\n", 3u, "cart");
  sprintf(line, "%ld", 5L);
  return 0;
}
