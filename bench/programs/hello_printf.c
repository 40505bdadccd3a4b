/* SPDX-License-Identifier: MIT */
/* One formatted line: a string and a number through printf. */
#include <stdio.h>

int main(int argc, char **argv) {
  printf("%s %d\n", argv[0], argc);
  return 0;
}
