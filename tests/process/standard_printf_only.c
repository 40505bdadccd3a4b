/* SPDX-License-Identifier: MIT */
/* A standard-mode program whose only output function is printf: nothing in
 * it names puts, putchar or a stream, so only stdio.h's own reference links
 * stdout's buffering, and only printf's links the floating-point
 * conversions. Its lines must leave in one write, as glibc's do. */
#include <stdio.h>

int main(int argc, char **argv) {
  for (int i = 0; i < 3; i++) printf("line %d of %s, %.1f\n", i, argc > 1 ? argv[1] : "none", i / 2.0);
  return 0;
}
