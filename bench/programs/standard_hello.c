/* One formatted line through C's printf: on minnow compiled in standard mode
 * (-DMINNOW_STANDARD), where printf is the complete formatter writing to a
 * buffered stdout. The string and the number come from the command line, so
 * that the compiler can fold neither into the format. */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  printf("hello %s %d\n", argc > 1 ? argv[1] : "world", argc > 2 ? atoi(argv[2]) : argc);
  return 0;
}
