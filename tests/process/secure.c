/* SPDX-License-Identifier: MIT */
/* What a set-user-ID or set-group-ID program sees at start: built on minnow
 * (standard mode) and on glibc, made set-user-ID root (or set-group-ID) by
 * secure_test.cpp and run by an ordinary user, it reports on descriptor 9,
 * since its standard descriptors may be closed:
 *   descriptors FILE  what descriptors 0-2 are, the descriptor its first
 *                     open (FILE, for appending) gets, and whether text
 *                     printed on stdout reached FILE
 *   environment       its environment, and secure_getenv("HOME")
 *   zones TZ...       tzname and local time under each TZ value */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static char report[16384];
static size_t used;

static void say(const char *format, ...) {
  char line[512];
  va_list ap;
  int n;
  va_start(ap, format);
  n = vsnprintf(line, sizeof line, format, ap);
  va_end(ap);
  if (n > 0 && used + (size_t)n < sizeof report) {
    memcpy(report + used, line, (size_t)n);
    used += (size_t)n;
  }
}

static void descriptors(const char *file) {
  int fd;
  struct stat st;
  off_t before = -1, after = -1;
  for (fd = 0; fd < 3; fd++) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0) {
      say("fd %d: closed\n", fd);
      continue;
    }
    const int mode = flags & O_ACCMODE;
    say("fd %d: %s%s", fd, mode == O_RDONLY ? "read only" : mode == O_WRONLY ? "write only" : "read and write",
        flags & O_NOFOLLOW ? ", no follow" : "");
    if (fstat(fd, &st) == 0 && S_ISCHR(st.st_mode))
      say(", character device %d,%d\n", (int)(st.st_rdev >> 8), (int)(st.st_rdev & 0xff));
    else
      say(", not a character device\n");
  }
  fd = open(file, O_WRONLY | O_APPEND);
  say("first open: %d\n", fd);
  if (fd >= 0 && fstat(fd, &st) == 0) before = st.st_size;
  printf("text the user printed\n");
  fflush(stdout);
  if (fd >= 0 && fstat(fd, &st) == 0) after = st.st_size;
  say("the file grew by %ld bytes\n", (long)(after - before));
}

int main(int argc, char **argv, char **envp) {
  int i;
  if (argc >= 3 && strcmp(argv[1], "descriptors") == 0) {
    descriptors(argv[2]);
  } else if (argc >= 2 && strcmp(argv[1], "environment") == 0) {
    char **entry;
    const char *home = secure_getenv("HOME");
    for (entry = environ; *entry != NULL; entry++) say("env %s\n", *entry);
    say("main's envp is environ: %d\n", envp == environ);
    say("secure_getenv(\"HOME\"): %s\n", home != NULL ? home : "null");
  } else if (argc >= 2 && strcmp(argv[1], "zones") == 0) {
    for (i = 2; i < argc; i++) {
      const time_t t = 1700000000;
      struct tm tm;
      setenv("TZ", argv[i], 1);
      tzset();
      say("TZ=%s: tzname %s|%s", argv[i], tzname[0], tzname[1]);
      if (localtime_r(&t, &tm) != NULL) say(", %s %ld\n", tm.tm_zone, tm.tm_gmtoff);
    }
  }
  write(9, report, used);
  return 0;
}
