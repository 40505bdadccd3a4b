/* SPDX-License-Identifier: MIT */
/* The large-file names through the real kernel: runs large_files_cases.h's
 * calls in order in the scratch folder argv[1] and prints one line per call,
 * "call = result errno N". Built with _GNU_SOURCE, with _LARGEFILE64_SOURCE
 * alone, and with _LARGEFILE64_SOURCE and _FILE_OFFSET_BITS=64 (the build
 * says which), on minnow in standard mode and on glibc. */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "large_files_cases.h"

/* glibc names the open file description locks for _GNU_SOURCE only; the
 * kernel's values. */
#ifndef F_OFD_GETLK
#define F_OFD_GETLK 36
#define F_OFD_SETLK 37
#endif

static const char *folder_path;
static char paths[2][512];
static int next_path;
static int fd = -1, other = -1, dir_fd = -1, temp_fd = -1;
static struct stat64 st;
static struct dirent64 *entry;
static DIR *folder;
static FILE *f;
static fpos64_t pos;
static char *map;
static char buffer[16];
static struct flock64 lock;
static char template_text[512];

static const char *at(const char *name) {
  char *p = paths[next_path];
  next_path ^= 1;
  strcpy(p, folder_path);
  strcat(p, "/");
  strcat(p, name);
  return p;
}

static struct flock64 *lock_at(short type, off64_t start, off64_t length) {
  memset(&lock, 0, sizeof lock);
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = start;
  lock.l_len = length;
  return &lock;
}

static long count64(DIR *d) {
  long n = 0;
  rewinddir(d);
  while (readdir64(d) != NULL) n++;
  return n;
}

static struct dirent64 *find64(DIR *d, const char *name) {
  struct dirent64 *e;
  rewinddir(d);
  while ((e = readdir64(d)) != NULL)
    if (strcmp(e->d_name, name) == 0) return e;
  return NULL;
}

static char *temp_name(const char *path) { return strcpy(template_text, path); }

#define RUN_CASE(call, result, error)                                   \
  {                                                                     \
    memset(&st, 0, sizeof st);                                          \
    errno = 0;                                                          \
    const long long value = (long long)(call);                          \
    const int left = errno;                                             \
    printf("%s = %lld errno %d\n", #call, value, left);                 \
  }

int main(int argc, char **argv) {
  if (argc < 2) return 99;
  folder_path = argv[1];
  LARGE_FILE_CASES(RUN_CASE)
  return fflush(stdout) == 0 ? 0 : 98;
}
