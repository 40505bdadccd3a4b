/* SPDX-License-Identifier: MIT */
/* A counter file shared by cooperating processes: record locks with a
 * positional struct flock, descriptor flags, pread and pwrite at fixed
 * offsets, ftruncate, fsync, and dup and dup2. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Keeps a decimal counter in the first 16 bytes of a temporary file and raises it three times,
   each time under a write lock on those bytes. The helper both takes and releases the lock,
   depending on the type passed in, and waits again when a signal interrupts it. main then reads
   the counter back through a duplicate descriptor. */
static int lock(int fd, short type) {
  struct flock region = {type, SEEK_SET, 0, 16, 0};
  while (fcntl(fd, F_SETLKW, &region) != 0)
    if (errno != EINTR) return -1;
  return 0;
}

int main(void) {
  char path[] = "/tmp/quiet-lock-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return 1;
  int flags = fcntl(fd, F_GETFL);
  /* The access mode is a value within the flags rather than a single bit, so it is masked out
     before the comparison. */
  printf("opened for %s%s\n", (flags & O_ACCMODE) == O_RDWR ? "reading and writing" : "one way",
         flags & O_APPEND ? ", appending" : "");
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
  printf("close-on-exec: %s\n", fcntl(fd, F_GETFD) & FD_CLOEXEC ? "set" : "clear");

  /* Growing the empty file fills it with zero bytes, so the first round reads an empty string,
     which strtol turns into 0. */
  if (ftruncate(fd, 64) != 0) return 1;
  for (int round = 0; round < 3; round++) {
    if (lock(fd, F_WRLCK) != 0) return 1;
    /* The 17th byte stays zero and ends the string for strtol. */
    char text[17] = {0};
    if (pread(fd, text, 16, 0) < 0) return 1;
    long counter = strtol(text, NULL, 10) + 1;
    memset(text, ' ', 16);
    int len = snprintf(text, sizeof text, "%ld", counter);
    /* Overwrites the terminator from snprintf, so the field is the number padded with spaces to 16
       bytes. */
    text[len] = ' ';
    if (pwrite(fd, text, 16, 0) != 16) return 1;
    /* Flushed before the unlock, while other cooperating processes still wait. */
    fsync(fd);
    lock(fd, F_UNLCK);
  }
  struct flock probe = {F_WRLCK, SEEK_SET, 0, 0, 0};
  fcntl(fd, F_GETLK, &probe);
  printf("lock free again: %s\n", probe.l_type == F_UNLCK ? "yes" : "no");

  int copy = dup(fd);
  int fixed = dup2(fd, 42);
  char text[17] = {0};
  ssize_t n = pread(copy, text, 16, 0);
  printf("counter after 3 rounds: %.*s| through descriptor %d, dup2 gave %d\n", (int)(n > 0 ? n : 0),
         text, copy > fd ? copy - fd : 0, fixed);
  close(fixed);
  close(copy);
  close(fd);
  unlink(path);
  return 0;
}
