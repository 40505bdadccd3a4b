/* SPDX-License-Identifier: MIT */
/*
 * cat: copies each named file, or standard input when there is none (or for
 * "-"), to standard output. A file that cannot be read is reported on
 * standard error as coreutils' cat does, and the exit status is then 1.
 *
 * Ordinary POSIX C, as written for any C library; build it like any program
 * on minnow:  minnow-cc -O2 cat.c -o cat
 */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static char buffer[65536];

/* Copies fd to standard output; 0 on success, else -1 with errno set. */
static int copy(int fd) {
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return (int)got;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(STDOUT_FILENO, buffer + done, (size_t)(got - done));
      if (put < 0) return -1;
      done += put;
    }
  }
}

int main(int argc, char **argv) {
  if (argc < 2) return copy(STDIN_FILENO) == 0 ? 0 : 1;
  int status = 0;
  for (int i = 1; i < argc; i++) {
    const int from_stdin = strcmp(argv[i], "-") == 0;
    const int fd = from_stdin ? STDIN_FILENO : open(argv[i], O_RDONLY);
    if (fd < 0 || copy(fd) != 0) {
      fprintf(stderr, "cat: %s: %s\n", argv[i], strerror(errno));
      status = 1;
    }
    if (fd > 0 && !from_stdin) close(fd);
  }
  return status;
}
