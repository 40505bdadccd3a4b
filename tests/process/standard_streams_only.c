/* SPDX-License-Identifier: MIT */
/* Standard mode with stdout written through stream functions alone (no
 * printf, puts or putchar): stdout is still buffered, so both lines leave
 * in one write when main returns. */
#include <stdio.h>

int main(void) {
  fprintf(stdout, "first %s\n", "line");
  fputs("second line\n", stdout);
  return 0;
}
