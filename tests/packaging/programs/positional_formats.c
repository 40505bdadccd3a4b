/* SPDX-License-Identifier: MIT */
/* snprintf, dprintf, asprintf, fprintf and sscanf with positions, %m and
 * formats that are not literals: stdio.h sends each of these calls to an
 * entry point that links the positional pass (or the scanner's full copy)
 * and goes on to the function, so that the integer-only link still picks
 * the integer-only entry points. Built with -DWITH_FLOATS, a floating-point
 * argument by its number too (linked plainly). */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

/* Formats the compiler cannot see through. */
static const char *volatile reorder = "%2$s %1$d|%1$*3$d|";
static const char *volatile scan_reorder = "%2$ms %1$d";

static void out(const char *line, int n) {
  write(1, line, (size_t)n);
  write(1, "\n", 1);
}

int main(void) {
  char line[128];
  char *text = NULL;
  int n;
  errno = ENOENT;
  out(line, snprintf(line, sizeof line, "%3$s %1$d %2$s|%m", 7, "b", "a"));
  out(line, snprintf(line, sizeof line, reorder, 8, "eight", 4));
  dprintf(1, "%2$s %1$s\n", "world", "hello");
  n = asprintf(&text, "%1$d%1$d", 21);
  out(text, n);
  fprintf(stdout, "%2$c%1$c\n", 'b', 'a');
  int number = 0;
  char *word = NULL;
  n = sscanf("word 42", scan_reorder, &number, &word);
  fprintf(stdout, "scanned %d: %s %d\n", n, word, number);
#ifdef WITH_FLOATS
  out(line, snprintf(line, sizeof line, "%2$.2f %1$d", 3, 0.5));
#endif
  return 0;
}
