/* SPDX-License-Identifier: MIT */
/* One substring search timed on whichever C library the program is built
 * on: search FUNCTION CASE [LIMIT], FUNCTION strstr, memmem or strcasestr.
 * The cases:
 *   line      "accepted" in an 80-byte log line;
 *   text      a three-word phrase at the end of 64 KiB of words;
 *   worst     a needle of 19,999 'a' and a 'b' in 2 MiB of 'a' (not found);
 *   periodic  a needle of 10,000 "ab" and a 'b' in 2 MiB of "ab" (not found).
 * strcasestr's needles are in upper case. Calls the function again and
 * again for at least a tenth of a second (once, when one call takes
 * longer), then prints the offset found (-1 for none) and the time per call
 * in nanoseconds. A call still running after LIMIT seconds (default 60)
 * ends the program with "over LIMIT s"; a library without the function
 * prints "missing" (dietlibc has no strcasestr). */
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static char *haystack, *needle;
static size_t haystack_length, needle_length;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static char *repeat(const char *unit, size_t length) {
  char *s = malloc(length + 1);
  size_t unit_length = strlen(unit);
  for (size_t i = 0; i < length; i++) s[i] = unit[i % unit_length];
  s[length] = 0;
  return s;
}

static void make_case(const char *name, int upper) {
  if (strcmp(name, "line") == 0) {
    haystack = strdup("2027-01-06 12:00:01 info: connection from 127.0.0.1:51234 accepted on port 8080");
    needle = strdup(upper ? "ACCEPTED" : "accepted");
  } else if (strcmp(name, "text") == 0) {
    static const char *const words[] = {"the", "a", "small", "fast", "fish", "swims", "in", "river",
                                         "of", "minnows", "and", "water", "under", "stones", "light"};
    const char *phrase = upper ? "THE MINNOW SWIMS" : "the minnow swims";
    size_t size = 64 * 1024, at = 0;
    unsigned seed = 1;
    haystack = malloc(size + 1);
    while (at + 8 < size - strlen(phrase) - 1) {
      seed = seed * 1103515245u + 12345u;
      const char *w = words[(seed >> 16) % 15];
      memcpy(haystack + at, w, strlen(w));
      at += strlen(w);
      haystack[at++] = ' ';
    }
    strcpy(haystack + at, phrase);
    needle = strdup(phrase);
  } else if (strcmp(name, "worst") == 0) {
    haystack = repeat("a", 2u << 20);
    needle = repeat(upper ? "A" : "a", 20000);
    needle[19999] = upper ? 'B' : 'b';
  } else if (strcmp(name, "periodic") == 0) {
    haystack = repeat("ab", 2u << 20);
    needle = repeat(upper ? "AB" : "ab", 20001);
    needle[20000] = upper ? 'B' : 'b';
  } else {
    fprintf(stderr, "no case %s\n", name);
    exit(2);
  }
  haystack_length = strlen(haystack);
  needle_length = strlen(needle);
}

static const char *limit_text = "60";

static void over(int signal_number) {
  (void)signal_number;
  char text[64];
  int n = snprintf(text, sizeof text, "over %s s\n", limit_text);
  write(1, text, (size_t)n);
  _exit(0);
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: search strstr|memmem|strcasestr line|text|worst|periodic [LIMIT]\n");
    return 2;
  }
  const char *function = argv[1];
  if (argc > 3) limit_text = argv[3];
  make_case(argv[2], strcmp(function, "strcasestr") == 0);
#ifdef __dietlibc__
  if (strcmp(function, "strcasestr") == 0) {
    printf("missing\n");
    return 0;
  }
  char *(*volatile search_string)(const char *, const char *) = strstr;
#else
  char *(*volatile search_string)(const char *, const char *) =
      strcmp(function, "strcasestr") == 0 ? strcasestr : strstr;
#endif
  void *(*volatile search_memory)(const void *, size_t, const void *, size_t) = memmem;
  const int memory = strcmp(function, "memmem") == 0;
  signal(SIGALRM, over);
  alarm((unsigned)atoi(limit_text));
  /* Rounds of calls, each twice as many as the last, with the clock read
   * between rounds only: a clock that is a system call costs as much as a
   * short search. */
  long calls = 0;
  const char *found = NULL;
  const double start = now();
  double elapsed;
  long round = 1;
  do {
    for (long i = 0; i < round; i++) {
      found = memory ? search_memory(haystack, haystack_length, needle, needle_length)
                     : search_string(haystack, needle);
    }
    calls += round;
    round *= 2;
    elapsed = now() - start;
  } while (elapsed < 0.1);
  printf("%ld %.1f\n", found ? (long)(found - haystack) : -1L, elapsed * 1e9 / (double)calls);
  return 0;
}
