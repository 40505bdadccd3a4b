/* SPDX-License-Identifier: MIT */
/* A C program written against the standard headers, inside minnow's part of
 * them: POSIX constants, a two-argument open, the freestanding headers, helper
 * calls the compiler emits (popcount, 128-bit division), the core's directives
 * in literal formats, and a main that ends without return (status 0). Prints
 * what it found. */
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int sum(int n, ...) {
  va_list args;
  va_start(args, n);
  int total = 0;
  for (int i = 0; i < n; i++) total += va_arg(args, int);
  va_end(args);
  return total;
}

int main(int argc, char **argv) {
  (void)argc;
  const int missing = open("/nonexistent/minnow", O_RDONLY);
  const int self = open(argv[0], O_RDONLY);
  const off_t size = lseek(self, 0, SEEK_END);
  close(self);
  const char *line = missing == -ENOENT ? "missing: ENOENT\n" : "missing: other\n";
  write(STDOUT_FILENO, line, strlen(line));
  printf("self: %s\n", self > STDERR_FILENO && size > 0 ? "opened" : "not opened");

  volatile unsigned long bits = 0xF0F0UL;
  volatile unsigned __int128 big = ((unsigned __int128)1 << 100) + 12345;
  volatile uint64_t divisor = 1000000007;
  const bool helpers = __builtin_popcountl(bits) == 8 && (uint64_t)(big % divisor) == 976383630;
  printf("helpers: %d\n", helpers);
  printf("limits: %d %d %ld\n", CHAR_BIT, INT_MAX == 2147483647, (long)sizeof(size_t));
  printf("sum: %d, exit codes %d %d\n", sum(3, 1, 2, 3), EXIT_SUCCESS, EXIT_FAILURE);
  /* Every directive of the core's sprintf, in a literal its check passes. */
  char text[32];
  sprintf(text, "%d %i %c %s %%%%%d", -1, 2, 'c', "s", 3);
  printf("sprintf: %s\n", text);
}
