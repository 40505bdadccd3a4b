// SPDX-License-Identifier: MIT
// Asks operator new for more memory than the kernel grants: the program must
// end with minnow's message on standard error and a non-zero status.
#include <stdio.h>

int main(int argc, char **) {
  const unsigned long huge = 1UL << (44 + argc);
  char *block = new char[huge];
  block[0] = 0;
  puts(block);  // the block escapes, so the allocation cannot be left out
  return 0;
}
