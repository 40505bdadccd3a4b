/* SPDX-License-Identifier: MIT */
/* A thread-local block of over 1 MiB (zeroes, then a page-aligned
 * initialised array): the stack grows to take it, zeroed and aligned. */
#include <stdio.h>

#define LARGE (1 << 20)

_Thread_local char large[LARGE];
_Thread_local int after_large = 99;
_Alignas(4096) _Thread_local char page[8] = "page";

int main(void) {
  int zeroes = 1;
  for (int i = 0; i < LARGE; i += 4096) zeroes &= large[i] == 0;
  large[LARGE - 1] = 5;
  printf("large: zeroed %d, last %d, %s aligned %d, after %d\n", zeroes, large[LARGE - 1], page,
         (unsigned long)page % 4096 == 0, after_large);
  return 3;
}
