/* SPDX-License-Identifier: MIT */
/* A grade book in ANSI C (built with -std=c89): records parsed from text
 * lines with sscanf and strtod, sorted with qsort, averaged, printed with
 * printf and sprintf, a time stamp from localtime and strftime, and an
 * interrupt handler installed with signal. */
#include <assert.h>
#include <ctype.h>
#include <errno.h>
#include <math.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Turns text lines into student records, sorts them best first and prints a table with the mean
   and spread. The parsing loop fills the array and adds up the running sums in one pass, so the
   statistics need no second look at the records. A signal handler shares a flag with main, which
   raises the signal itself at the end to show that the handler ran. */
#define MAX_STUDENTS 16

struct student {
  char name[20];
  double score;
};

static volatile sig_atomic_t interrupted;

static void on_interrupt(int signo) {
  (void)signo;
  interrupted = 1;
}

/* Puts higher scores first, and orders equal scores by name because qsort does not promise to keep
   ties in place. */
static int by_score(const void *a, const void *b) {
  const struct student *x = (const struct student *)a;
  const struct student *y = (const struct student *)b;
  if (x->score < y->score) return 1;
  if (x->score > y->score) return -1;
  return strcmp(x->name, y->name);
}

static char letter(double score) {
  if (score >= 90.0) return 'A';
  if (score >= 80.0) return 'B';
  if (score >= 70.0) return 'C';
  return 'F';
}

int main(void) {
  static const char *const lines[] = {"ada 93.5", "brian 71", "grace 88.25", "  linus 64.0",
                                      "bad-line", "ken 99"};
  struct student students[MAX_STUDENTS];
  size_t count = 0, i;
  double sum = 0.0, squares = 0.0, mean, spread;
  char stamp[32], row[64];
  time_t now;
  struct tm *local;

  signal(SIGINT, on_interrupt);
  for (i = 0; i < sizeof lines / sizeof lines[0] && count < MAX_STUDENTS; i++) {
    char name[20], number[16];
    char *end;
    double score;
    /* The widths 19 and 15 leave room for the terminator in each buffer. Leading blanks are
       skipped, so "  linus 64.0" parses, while "bad-line" yields one field and is skipped. */
    if (sscanf(lines[i], "%19s %15s", name, number) != 2) {
      fprintf(stderr, "skipped: %s\n", lines[i]);
      continue;
    }
    /* strtod sets errno on a range error but does not clear it on success. */
    errno = 0;
    score = strtod(number, &end);
    if (*end != '\0' || errno != 0) continue;
    name[0] = (char)toupper((unsigned char)name[0]);
    strcpy(students[count].name, name);
    students[count].score = score;
    sum += score;
    squares += score * score;
    count++;
  }
  /* The divisions below and students[0] need at least one record. */
  assert(count > 0);
  qsort(students, count, sizeof students[0], by_score);
  mean = sum / (double)count;
  /* Population standard deviation: the mean of the squares less the square of the mean. */
  spread = sqrt(squares / (double)count - mean * mean);
  for (i = 0; i < count; i++) {
    sprintf(row, "%-8.19s %6.2f %c", students[i].name, students[i].score, letter(students[i].score));
    puts(row);
  }
  printf("%lu students, mean %.2f, spread %.2f, best %s\n", (unsigned long)count, mean, spread,
         students[0].name);
  now = time(NULL);
  local = localtime(&now);
  if (local && strftime(stamp, sizeof stamp, "%Y-%m-%d", local) > 0)
    printf("printed on a date of %lu characters\n", (unsigned long)strlen(stamp));
  /* raise returns only after the handler has run, so the flag is already set when it is tested. */
  raise(SIGINT);
  printf("interrupted: %s\n", interrupted ? "yes" : "no");
  return EXIT_SUCCESS;
}
