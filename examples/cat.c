/* SPDX-License-Identifier: MIT */
/*
 * cat: copies each named file, or standard input when there is none (or for
 * "-"), to standard output. A file that cannot be read is reported on
 * standard error as coreutils' cat does, and the exit status is then 1.
 *
 * Build it like any minnow program:  minnow-cc -O2 cat.c -o cat
 */
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

static char buffer[65536];

static void say(const char *text) { write(STDERR_FILENO, text, strlen(text)); }

/* minnow returns negated error numbers instead of setting errno. */
static const char *describe(long error) {
  switch (-error) {
    case ENOENT: return "No such file or directory";
    case EACCES: return "Permission denied";
    case EISDIR: return "Is a directory";
    default: return "Input/output error";
  }
}

static void complain(const char *path, long error) {
  say("cat: ");
  say(path);
  say(": ");
  say(describe(error));
  say("\n");
}

/* Copies fd to standard output; 0 on success, else the negated error. */
static long copy(int fd) {
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return got;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(STDOUT_FILENO, buffer + done, (size_t)(got - done));
      if (put < 0) return put;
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
    long error = fd < 0 ? fd : copy(fd);
    if (error != 0) {
      complain(argv[i], error);
      status = 1;
    }
    if (fd > 0 && !from_stdin) close(fd);
  }
  return status;
}
