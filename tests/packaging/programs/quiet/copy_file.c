/* SPDX-License-Identifier: MIT */
/* Copies a file through a descriptor pair in a scratch directory and
 * checks the copy: open with modes, read and write loops, fstat and stat,
 * lseek, access, rename, unlink and rmdir. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

/* Writes a small file of fixed-size lines, copies it, compares the two, seeks within the copy,
   then renames and removes everything. The write helper loops because write may accept fewer bytes
   than asked, and it retries when a signal interrupts it. Both the creation of the source and the
   copy go through it. */
static int write_all(int fd, const char *data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    data += n;
    size -= (size_t)n;
  }
  return 0;
}

/* Returns 0 only if every read, every write and the final close succeeded. After a failed write it
   still reads on to the end, but the result stays -1. The target may exist already, in which case
   it is emptied first. */
static int copy(const char *from, const char *to) {
  int in = open(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return -1;
  /* The umask can clear bits of 0640, so the mode printed later depends on it. */
  int out = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0640);
  if (out < 0) {
    close(in);
    return -1;
  }
  char buffer[512];
  ssize_t n;
  int status = 0;
  while ((n = read(in, buffer, sizeof buffer)) > 0)
    if (write_all(out, buffer, (size_t)n) != 0) status = -1;
  if (n < 0) status = -1;
  close(in);
  /* Some file systems report a write error only at close, so this result counts as well. */
  if (close(out) != 0) status = -1;
  return status;
}

int main(void) {
  /* A writable array, since mkdtemp replaces the X characters in place. */
  char dir[] = "/tmp/quiet-copy-XXXXXX";
  if (!mkdtemp(dir)) {
    perror("mkdtemp");
    return 1;
  }
  char source[64], target[64], moved[64];
  snprintf(source, sizeof source, "%s/source.txt", dir);
  snprintf(target, sizeof target, "%s/target.txt", dir);
  snprintf(moved, sizeof moved, "%s/moved.txt", dir);

  int fd = open(source, O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  if (fd < 0) return 1;
  for (int i = 0; i < 100; i++) {
    char line[32];
    /* Each line is 9 bytes, so the file is 900 bytes and the copy takes two reads with data, 512
       and 388 bytes. */
    int len = snprintf(line, sizeof line, "line %03d\n", i);
    if (write_all(fd, line, (size_t)len) != 0) return 1;
  }
  close(fd);

  if (copy(source, target) != 0) {
    perror("copy");
    return 1;
  }
  struct stat a, b;
  if (stat(source, &a) != 0 || stat(target, &b) != 0) return 1;
  printf("copied %lld bytes, same size: %s, regular: %s, mode %o\n", (long long)b.st_size,
         a.st_size == b.st_size ? "yes" : "no", S_ISREG(b.st_mode) ? "yes" : "no",
         (unsigned)(b.st_mode & 0777));

  fd = open(target, O_RDONLY);
  struct stat c;
  if (fd < 0 || fstat(fd, &c) != 0) return 1;
  off_t middle = lseek(fd, 9 * 50, SEEK_SET);
  char line[10];
  ssize_t got = read(fd, line, sizeof line - 1);
  line[got > 0 ? got : 0] = '\0';
  printf("at %lld: %s", (long long)middle, line);
  printf("end at %lld\n", (long long)lseek(fd, 0, SEEK_END));
  close(fd);

  printf("readable %d, executable %d\n", access(target, R_OK) == 0, access(target, X_OK) == 0);
  if (rename(target, moved) != 0) perror("rename");
  printf("after rename: target %s\n", access(target, F_OK) == 0 ? "still there" : "gone");
  unlink(source);
  unlink(moved);
  /* rmdir removes only an empty directory, so both files have to be unlinked before it. */
  if (rmdir(dir) != 0) perror("rmdir");
  return 0;
}
