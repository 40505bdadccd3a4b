/*
 * cat: copies each named file, or standard input when there is none (or for
 * "-"), to standard output. A file that cannot be read is reported on
 * standard error as coreutils' cat does, and the exit status is then 1.
 *
 * Build it like any minnow program:  minnow-cc -O2 cat.c -o cat
 */
#include <minnow.h>

static char buffer[65536];

static void say(const char *text) { write(2, text, strlen(text)); }

/* minnow returns negated error numbers instead of setting errno. */
static const char *describe(long error) {
  switch (-error) {
    case 2: return "No such file or directory";
    case 13: return "Permission denied";
    case 21: return "Is a directory";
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
      const ssize_t put = write(1, buffer + done, (size_t)(got - done));
      if (put < 0) return put;
      done += put;
    }
  }
}

int main(int argc, char **argv) {
  if (argc < 2) return copy(0) == 0 ? 0 : 1;
  int status = 0;
  for (int i = 1; i < argc; i++) {
    const int from_stdin = strcmp(argv[i], "-") == 0;
    const int fd = from_stdin ? 0 : open(argv[i], 0 /* O_RDONLY */, 0);
    long error = fd < 0 ? fd : copy(fd);
    if (error != 0) {
      complain(argv[i], error);
      status = 1;
    }
    if (fd > 0 && !from_stdin) close(fd);
  }
  return status;
}
