/* SPDX-License-Identifier: MIT */
/* Arguments in the wrong order for the format: must warn under -Wall. */
#include <stdio.h>

int main(void) {
  printf("%d %s\n", "str", 5);
  return 0;
}
