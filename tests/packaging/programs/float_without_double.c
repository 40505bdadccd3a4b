/* SPDX-License-Identifier: MIT */
/* A %f directive in a program linked with the integer-only formatter: the
 * program ends loudly instead of printing something wrong. */
#include <stdio.h>

int main(void) {
  char line[32];
  return snprintf(line, sizeof line, "%d %f", 1, 2);
}
