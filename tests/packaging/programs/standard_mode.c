/* SPDX-License-Identifier: MIT */
/* A program written for any C library, built on minnow in standard mode
 * through each way in and compared with the same source on glibc:
 * formatting, -1 and errno, strchr's terminator, the allocator's reuse of
 * freed memory (the test runs it under a 256 MiB address-space limit) and
 * buffered output that must all arrive before exit(3). */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char **argv) {
  const char *s = argc > 1 ? argv[1] : "x";
  char line[64];
  long rounds = 0;
  printf("%u items in %s, %5.2f%% done, %-4s|%#x|%zu|%lld\n", 3u, "cart", 99.5, "ab", 255u,
         sizeof(long), -1LL << 40);
  sprintf(line, "%.3e %g %c", 12345.678, 0.0001, 'z');
  puts(line);
  long result;
  errno = 0;
  result = open("/nonexistent/file", O_RDONLY);
  printf("open %ld errno %d\n", result, errno);
  errno = 0;
  result = (long)read(-1, line, 1);
  printf("read %ld errno %d\n", result, errno);
  errno = 0;
  result = close(-1);
  printf("close %ld errno %d\n", result, errno);
  printf("strchr terminator %d\n", strchr(s, '\0') == s + strlen(s));
  for (long i = 0; i < 200000; i++) {
    char *block = malloc(4096);
    if (block == NULL) break;
    block[4095] = (char)i;
    free(block);
    rounds++;
  }
  printf("malloc and free: %ld rounds\n", rounds);
  for (int i = 0; i < 500; i++) printf("line %d\n", i);
  fputs("to stderr\n", stderr);
  exit(3);
}
