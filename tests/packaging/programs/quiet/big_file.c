/* SPDX-License-Identifier: MIT */
/* A sparse file past 4 GiB, written the way large-file code does with
 * _LARGEFILE64_SOURCE: open64, lseek64 and off64_t, pwrite64 and pread64,
 * fstat64 and stat64, ftruncate64, and fopen64 with fseeko64 and ftello64. */
#define _LARGEFILE64_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

int main(void) {
  char path[] = "/tmp/quiet-big-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return EXIT_FAILURE;
  close(fd);
  fd = open64(path, O_RDWR | O_TRUNC);
  if (fd < 0) return EXIT_FAILURE;
  const off64_t far = (off64_t)5 << 30;
  if (lseek64(fd, far, SEEK_SET) != far) return EXIT_FAILURE;
  if (write(fd, "end", 3) != 3) return EXIT_FAILURE;
  if (pwrite64(fd, "mid", 3, far / 2) != 3) return EXIT_FAILURE;
  char back[4] = {0};
  const ssize_t n = pread64(fd, back, 3, far / 2);
  struct stat64 st;
  if (fstat64(fd, &st) != 0) return EXIT_FAILURE;
  printf("size %lld, read %zd: %s, sparse: %s\n", (long long)st.st_size, n, back,
         (long long)st.st_blocks * 512 < st.st_size ? "yes" : "no");
  if (ftruncate64(fd, far / 4) != 0) return EXIT_FAILURE;
  close(fd);

  struct stat64 after;
  if (stat64(path, &after) != 0) return EXIT_FAILURE;
  FILE *f = fopen64(path, "r");
  if (!f) return EXIT_FAILURE;
  fseeko64(f, 0, SEEK_END);
  const off64_t end = ftello64(f);
  fclose(f);
  printf("truncated to %lld, stream end at %lld, over 32 bits: %s\n", (long long)after.st_size,
         (long long)end, end > 0xffffffffLL ? "yes" : "no");
  unlink(path);
  return EXIT_SUCCESS;
}
