/* SPDX-License-Identifier: MIT */
/* A text filter: copies standard input to standard output with ROT13,
 * counting lines with getchar, putchar and EOF, pushing back a character
 * with ungetc; then rolls dice with srand and rand, and times itself with
 * clock. */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int rot13(int c) {
  if (islower(c)) return 'a' + (c - 'a' + 13) % 26;
  if (isupper(c)) return 'A' + (c - 'A' + 13) % 26;
  return c;
}

int main(int argc, char **argv) {
  const clock_t start = clock();
  FILE *in = argc > 1 ? fopen(argv[1], "r") : stdin;
  if (!in) {
    perror(argv[1]);
    return EXIT_FAILURE;
  }
  int c, lines = 0, chars = 0;
  if ((c = getc(in)) != EOF) ungetc(c, in);
  while ((c = getc(in)) != EOF) {
    if (c == '\n') lines++;
    chars++;
    putchar(rot13(c));
  }
  if (ferror(in)) fputs("read error\n", stderr);
  if (in != stdin) fclose(in);
  fprintf(stderr, "%d lines, %d characters, input %s a terminal\n", lines, chars,
          isatty(fileno(stdin)) ? "is" : "is not");

  srand(12345u);
  int faces[6] = {0};
  for (int i = 0; i < 600; i++) faces[rand() % 6]++;
  int low = 0;
  for (int i = 0; i < 100; i++) low += rand() < RAND_MAX / 2;
  const double fraction = (double)rand() / RAND_MAX;
  printf("dice %d %d %d %d %d %d, %d low, fraction %s\n", faces[0], faces[1], faces[2], faces[3],
         faces[4], faces[5], low, fraction >= 0.0 && fraction <= 1.0 ? "in range" : "out of range");
  const double seconds = (double)(clock() - start) / CLOCKS_PER_SEC;
  printf("took %s a second\n", seconds < 1.0 ? "under" : "over");
  return EXIT_SUCCESS;
}
