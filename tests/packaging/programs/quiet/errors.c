/* SPDX-License-Identifier: MIT */
/* Reports failures the usual ways: errno after a failed call, perror,
 * strerror, and errno saved across other calls. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Provokes failures with a missing file, an invalid descriptor and a number too large, and reports
   each through errno. The open helper keeps errno intact for its caller, which tests it after the
   message has been printed. */
static int open_config(const char *path) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) {
    /* fprintf may change errno itself, so the value is saved before and restored after. */
    int saved = errno;
    fprintf(stderr, "cannot open %s: %s\n", path, strerror(saved));
    errno = saved;
  }
  return fd;
}

int main(void) {
  if (open_config("/nonexistent/app.conf") < 0 && errno == ENOENT) puts("no config: using defaults");
  errno = 0;
  if (close(-1) < 0) perror("close(-1)");
  printf("EBADF %s\n", errno == EBADF ? "as expected" : "unexpected");
  if (write(-1, "x", 1) < 0) {
    switch (errno) {
      case EBADF: puts("write: bad descriptor"); break;
      case EINTR: puts("write: interrupted"); break;
      default: printf("write: errno %d\n", errno); break;
    }
  }
  /* strtoul returns ULONG_MAX on overflow, which is also a valid result. Only errno tells them
     apart, and success does not clear it, hence the reset. */
  errno = 0;
  char *end;
  unsigned long big = strtoul("123456789012345678901234567890", &end, 10);
  printf("strtoul overflow: %s, %lu\n", errno == ERANGE ? "ERANGE" : "no error", big);
  perror(NULL);
  return errno == ERANGE ? EXIT_SUCCESS : EXIT_FAILURE;
}
