/* SPDX-License-Identifier: MIT */
/* Counts words, digits and punctuation of a text and prints it in title
 * case: the ctype classes called on plain char, as text loops do. */
#include <ctype.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
  const char *text = argc > 1 ? argv[1] : "the quick brown fox, 3 times; jumps over\tthe lazy dog!";
  int words = 0, digits = 0, punct = 0, upper = 0, in_word = 0;
  char title[128];
  size_t n = 0;
  for (const char *p = text; *p && n + 1 < sizeof title; p++) {
    char c = *p;
    if (isdigit(c)) digits++;
    if (ispunct(c)) punct++;
    if (isupper(c)) upper++;
    if (isspace(c) || iscntrl(c)) {
      in_word = 0;
      title[n++] = ' ';
      continue;
    }
    title[n++] = (char)(in_word ? tolower(c) : toupper(c));
    if (!in_word && isalnum(c)) words++;
    in_word = isalpha(c) || isdigit(c);
  }
  title[n] = '\0';
  printf("%d words, %d digits, %d punctuation, %d upper case\n", words, digits, punct, upper);
  printf("%s\n", title);

  char hex[] = "Cafe42zz";
  int hex_digits = 0, printable = 0, blank = 0;
  for (size_t i = 0; i < strlen(hex); i++) {
    hex_digits += isxdigit(hex[i]) != 0;
    printable += isprint(hex[i]) && isgraph(hex[i]);
    blank += isblank(hex[i]) != 0;
  }
  printf("%s: %d hex digits, %d printable, %d blank, lower-case first %c\n", hex, hex_digits,
         printable, blank, islower(hex[1]) ? hex[1] : '?');
  return 0;
}
