/* SPDX-License-Identifier: MIT */
/* The stream scenarios of stream_cases.h: runs the cases of the scenario
 * named by argv[1], reporting each value, with files in the folder argv[2].
 * Plain C, so that it builds on minnow and on glibc alike. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "../support/report_channel.h"
#include "stream_cases.h"

static const char *folder;
static char paths[2][512];
static int next_path;
static FILE *f;
static char line[64];
static char block[10000];
static char big[2001];
static char *text;
static size_t capacity;
static int number, count;
static double real;
static fpos_t position;
static int ends[2];

static void report(long v) {
  if (write(REPORT_CHANNEL_DESCRIPTOR, &v, sizeof v) != (long)sizeof v) exit(98);
}

/* A path in the test's folder (two at a time: rename takes two). */
static const char *at(const char *name) {
  char *p = paths[next_path];
  next_path ^= 1;
  strcpy(p, folder);
  strcat(p, "/");
  strcat(p, name);
  return p;
}

static int same(const char *a, const char *b) { return strcmp(a, b) == 0; }

static int make_file(const char *name, int n) {
  FILE *out = fopen(at(name), "w");
  if (out == NULL) return -1;
  for (int i = 0; i < n; i++) fputc('a' + i % 26, out);
  return fclose(out);
}

static long count_bytes(FILE *in) {
  long n = 0;
  while (fgetc(in) != EOF) n++;
  return n;
}

#define RUN_AND_REPORT(expression, ...) report((long)(expression));
#define DEFINE_SCENARIO(name) \
  static void name(void) { name##_CASES(RUN_AND_REPORT) }
STREAM_SCENARIOS(DEFINE_SCENARIO)

struct scenario {
  const char *name;
  void (*run)(void);
};
#define SCENARIO_ENTRY(name) {#name, name},
static const struct scenario scenarios[] = {STREAM_SCENARIOS(SCENARIO_ENTRY)};

int main(int argc, char **argv) {
  if (argc < 3) return 99;
  folder = argv[2];
  for (int i = 0; i < 2000; i++) big[i] = (char)('a' + i % 26);
  for (size_t i = 0; i < sizeof scenarios / sizeof scenarios[0]; i++) {
    if (strcmp(scenarios[i].name, argv[1]) == 0) {
      scenarios[i].run();
      return 0;
    }
  }
  return 99;
}
