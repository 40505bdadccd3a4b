/* SPDX-License-Identifier: MIT */
/* Calls that a compiler with its builtins rewrites into other calls of the
 * same effect (printf("x\n") and printf("%s\n", s) into puts, printf("c")
 * into putchar, fprintf(f, "text") into fwrite, fprintf(f, "%s", s) into
 * fputs, sprintf(d, "%s", s) into strcpy, snprintf with a result it can tell
 * into memcpy, malloc and a memset of zeros into calloc, sin and cos into
 * sincos, strstr and strpbrk of one byte into strchr, sqrt into an
 * instruction that calls sqrt for a negative number) and the small-size
 * string and memory idioms it expands in place. Built in standard mode on
 * minnow and on glibc, the two print the same bytes and end with the same
 * status. With INTEGERS_ONLY it formats no floating-point number, for the
 * integer-only link; FLOAT_DIRECTIVE=N then adds, at the end, a %f to the
 * call of row N of the switch at the end, which that link must stop
 * loudly. */
#include <errno.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
  const char *word = argc > 1 ? argv[1] : "word";
  double negative = -(double)argc, angle = argc / 4.0;
  char line[64];
  int n;

  printf("printf of a line\n");
  printf("%s\n", word);
  printf("c");
  printf("%c", '\n');
  printf("%s", "");
  fprintf(stdout, "fprintf of a literal\n");
  fprintf(stdout, "%s", "fprintf of %s\n");
  fprintf(stdout, "%c", '\n');
  fputs("f", stdout);
  fputs("puts of a literal\n", stdout);
  fwrite("w\n", 1, 2, stdout);
  puts("");
  putchar('\n');

  sprintf(line, "%s", word);
  printf("sprintf of %%s: %s\n", line);
  n = sprintf(line, "%s", word);
  printf("its result: %d\n", n);
  n = sprintf(line, "literal");
  printf("sprintf of a literal: %s %d\n", line, n);
  n = snprintf(line, sizeof line, "plain %s %d %x", word, argc, 255);
  printf("snprintf, plain: %s %d\n", line, n);
  n = snprintf(line, 4, "cut short");
  printf("snprintf cut: %s %d\n", line, n);
  n = snprintf(line, sizeof line, "%s", word);
  printf("snprintf of %%s: %s %d\n", line, n);
  n = snprintf(line, sizeof line, "%-6s|%+5d|%#o", word, argc, 8);
  printf("snprintf, flags: %s %d\n", line, n);
  n = snprintf(NULL, 0, "%s and more", word);
  printf("snprintf counted: %d\n", n);

  unsigned char *block = (unsigned char *)malloc(48);
  if (block == NULL) return 2;
  memset(block, 0, 48);
  int zeros = 0;
  for (int i = 0; i < 48; i++) zeros += block[i] == 0;
  free(block);
  printf("calloc'd: %d zeros\n", zeros);

  static const unsigned char bytes[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  unsigned long long eight;
  memcpy(&eight, bytes + 1, 8);
  printf("memcpy of 8: %llx\n", eight);
  memset(line, 'z', 7);
  line[7] = 0;
  printf("memset of 7: %s, strlen %d %d\n", line, (int)strlen("abc"), (int)strlen(word));
  printf("memcmp %d %d, strcmp %d %d\n", memcmp(word, "wo", 2) == 0, memcmp(line, "zz", 2) == 0,
         strcmp(word, "word") == 0, strcmp(line, "a") > 0);
  printf("strchr %d %d, strrchr %d, strstr %d, strpbrk %d\n", (int)(strchr(word, 0) - word),
         (int)(strchr(word, 'o') - word), (int)(strrchr(word, 0) - word),
         (int)(strstr(word, "r") - word), (int)(strpbrk(word, "d") - word));
  strcpy(line, word);
  printf("strcpy then strlen: %d\n", (int)strlen(line));

  errno = 0;
  double root = sqrt(negative);
  printf("sqrt(%d): %s, errno %s\n", (int)negative, isnan(root) ? "NaN" : "a number",
         errno == EDOM ? "EDOM" : "not EDOM");
  errno = 0;
  root = sqrt(-1.0);
  printf("sqrt(-1): %s, errno %s\n", isnan(root) ? "NaN" : "a number",
         errno == EDOM ? "EDOM" : "not EDOM");
  errno = 0;
  root = sqrt(16.0 * argc);
  printf("sqrt(16): %d, errno %d\n", (int)root, errno);
#ifndef INTEGERS_ONLY
  printf("sin + cos: %.9f\n", sin(angle) + cos(angle));
  printf("%f %g\n", root, angle);
#else
  printf("sin + cos: %d\n", (int)(1000000 * (sin(angle) + cos(angle))));
#endif

#ifdef FLOAT_DIRECTIVE
  /* One formatting call with a %f, by row: 1 printf, 2 sprintf, 3 snprintf,
   * 4 fprintf. */
  switch (FLOAT_DIRECTIVE) {
  case 1: printf("%f\n", angle); break;
  case 2: sprintf(line, "%f", angle); break;
  case 3: snprintf(line, sizeof line, "%f", angle); break;
  case 4: fprintf(stdout, "%f\n", angle); break;
  }
#endif
  return 40 + argc;
}
