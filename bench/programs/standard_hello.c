/* SPDX-License-Identifier: MIT */
/* One formatted line through C's printf, as hello_printf.c: on minnow in
 * standard mode, the default face, where printf is the complete formatter
 * writing to a buffered stdout. */
#include <stdio.h>

int main(int argc, char **argv) {
  printf("hello %s %d\n", argv[0], argc);
  return 0;
}
