/* SPDX-License-Identifier: MIT */
/* A logging helper with a printf-style attribute of its own, forwarding
 * its arguments with vfprintf, vsnprintf and vdprintf; buffers sized
 * first with snprintf (NULL, 0); and the NULL arguments that the C library
 * takes: strtol without an end pointer, time and gettimeofday without
 * storage, fflush of every stream. */
#define _GNU_SOURCE
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

static int verbosity = 1;

static void log_line(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));

static void log_line(int level, const char *format, ...) {
  if (level > verbosity) return;
  va_list args;
  va_start(args, format);
  fprintf(stderr, "[%s] ", level == 0 ? "error" : "info");
  vfprintf(stderr, format, args);
  va_end(args);
  fputc('\n', stderr);
}

static char *format_new(const char *format, ...) __attribute__((format(printf, 1, 2)));

static char *format_new(const char *format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  const int size = vsnprintf(NULL, 0, format, args);
  va_end(args);
  char *text = size >= 0 ? malloc((size_t)size + 1) : NULL;
  if (text) vsnprintf(text, (size_t)size + 1, format, again);
  va_end(again);
  return text;
}

static void log_to(int fd, const char *format, ...) __attribute__((format(printf, 2, 3)));

static void log_to(int fd, const char *format, ...) {
  va_list args;
  va_start(args, format);
  vdprintf(fd, format, args);
  va_end(args);
}

int main(int argc, char **argv) {
  verbosity = argc > 1 ? (int)strtol(argv[1], NULL, 10) : 1;
  log_line(1, "starting %s with %d argument%s", argv[0], argc - 1, argc == 2 ? "" : "s");
  const int needed = snprintf(NULL, 0, "%d-%s-%05.1f", 42, "answer", 3.14159);
  char *label = format_new("%d-%s-%05.1f", 42, "answer", 3.14159);
  if (!label) return 1;
  printf("label %s needs %d bytes, %s\n", label, needed, (int)strlen(label) == needed ? "as sized" : "resized");
  free(label);
  char *joined = NULL;
  if (asprintf(&joined, "%s+%s", "left", "right") < 0) return 1;
  log_line(2, "not shown at verbosity %d: %s", verbosity, joined);
  printf("%s\n", joined);
  free(joined);
  fflush(NULL);
  log_to(STDOUT_FILENO, "written straight to descriptor %d at %s\n", STDOUT_FILENO,
         time(NULL) > 0 ? "a known time" : "an unknown time");
  struct timeval now;
  gettimeofday(&now, NULL);
  log_line(0, "done, %s", now.tv_sec > 0 ? "clock set" : "clock not set");
  return 0;
}
