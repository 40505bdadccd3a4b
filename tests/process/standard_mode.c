/* SPDX-License-Identifier: MIT */
/* A program in standard mode (the default face) against the same
 * source on glibc: the core's descriptor calls give -1 and errno, open takes
 * its mode only when it creates a file, strchr finds the terminator, and
 * strstr (the standard layer's), memmem and strcasestr find what glibc's
 * find. Prints one line per call, "call = result errno N", and works in the
 * scratch folder argv[1]. Uses only the directives printf has in both
 * modes. */
#define _GNU_SOURCE /* memmem and strcasestr, on glibc */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void show(const char *call, long result) {
  printf("%s = %ld errno %d\n", call, result, errno);
  errno = 0;
}
#define SHOW(call) show(#call, (long)(call))

int main(int argc, char **argv) {
  char buffer[8];
  char path[512];
  const char *s = "minnow";
  struct stat st;
  int fd;
  if (argc < 2 || strlen(argv[1]) > 400) return 99;
  strcpy(path, argv[1]);
  strcat(path, "/created");
  errno = 0;

  SHOW(read(-1, buffer, 1));
  SHOW(write(-1, "x", 1));
  SHOW(write(2, "written\n", 8));
  SHOW(open("/nonexistent/minnow", O_RDONLY));
  SHOW(close(-1));
  SHOW(lseek(-1, 0, SEEK_SET));
  SHOW(getpid() > 0);

  fd = open("/dev/null", O_RDONLY);
  SHOW(fd > 2);
  SHOW(read(fd, buffer, sizeof buffer));
  SHOW(lseek(fd, 0, 99));
  SHOW(close(fd));
  SHOW(close(fd));

  SHOW(umask(0));
  fd = open(path, O_CREAT | O_EXCL | O_WRONLY, 0640);
  SHOW(fd > 2);
  SHOW(open(path, O_CREAT | O_EXCL | O_WRONLY, 0640));
  SHOW(fstat(fd, &st) == 0 && (st.st_mode & 0777) == 0640);
  SHOW(write(fd, s, 6));
  SHOW(lseek(fd, 0, SEEK_END));
  SHOW(close(fd));

  SHOW(strchr(s, '\0') == s + 6);
  SHOW(strchr(s, 'n') == s + 2);
  SHOW(strchr(s, 'n' + 256) == s + 2);
  SHOW(strchr(s, 'z') == NULL);
  SHOW(*strchr("", 0) == '\0');
  SHOW(strstr(s, "now") == s + 3);
  SHOW(strstr(s, "nowhere") == NULL);
  SHOW(memmem(s, 6, "nn", 2) == s + 2);
  SHOW(strcasestr(s, "NOW") == s + 3);
  return 0;
}
