/* SPDX-License-Identifier: MIT */
/* One million short lines through C's printf: on minnow in standard mode,
 * the default face, where stdout is fully buffered when it is not a
 * terminal, as on the other C libraries. */
#include <stdio.h>

int main(void) {
  for (int i = 0; i < 1000000; i++) printf("line %d\n", i);
  return 0;
}
