/* SPDX-License-Identifier: MIT */
/* A program on math.h: sin and pow, with the argument from the command
 * line so that nothing is folded at compile time. */
#include <math.h>
#include <stdio.h>

int main(int argc, char **argv) {
  double x = argc + 0.5; /* 2.5 with one argument */
  (void)argv;
  printf("sin %ld pow %ld\n", (long)(sin(x) * 1e9), (long)pow(x, 10.0));
  return 0;
}
