/* SPDX-License-Identifier: MIT */
/* Folders and mappings, one scenario per run: argv[1] names it, argv[2] is
 * its folder. Each prints what it saw on standard output and exits 0, or
 * exits non-zero at the first thing that is not as POSIX says. Plain C, so
 * that it builds on minnow and on glibc alike.
 *   list     the folder's names in readdir's order, one a line
 *   types    each entry's name and d_type, which must agree with lstat
 *            (through fstatat on dirfd) in type and inode number
 *   rewind   the folder read whole, then again after rewinddir (also after
 *            reading part of it): the same names in the same order
 *   errors   opendir and fdopendir failing, and fdopendir on a folder
 *   reuse    opendir, readdir and closedir 10,000 times
 *   map      anonymous and file mappings, mremap, munmap
 *   protect  a write to a page made read-only: ends with SIGSEGV */
#define _GNU_SOURCE /* mremap */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

static const char *folder;

static void fail(const char *what) {
  printf("failed: %s (errno %d)\n", what, errno);
  exit(1);
}

static DIR *open_folder(void) {
  DIR *d = opendir(folder);
  if (d == NULL) fail("opendir");
  return d;
}

/* Every entry in one string, "name/" after name, and the count of them. */
static char names[2][1 << 20];
static int read_names(DIR *d, char *out, int limit) {
  int n = 0;
  size_t used = 0;
  struct dirent *e;
  errno = 0;
  while (n < limit && (e = readdir(d)) != NULL) {
    size_t len = strlen(e->d_name);
    if (used + len + 2 > sizeof names[0]) fail("names too long");
    memcpy(out + used, e->d_name, len);
    out[used + len] = '/';
    used += len + 1;
    n++;
  }
  out[used] = 0;
  if (n < limit && errno != 0) fail("readdir left errno set at the end");
  return n;
}

static void list(void) {
  DIR *d = open_folder();
  struct dirent *e;
  while ((e = readdir(d)) != NULL) printf("%s\n", e->d_name);
  if (closedir(d) != 0) fail("closedir");
}

static void types(void) {
  DIR *d = open_folder();
  struct dirent *e;
  struct stat st;
  while ((e = readdir(d)) != NULL) {
    if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) fail(e->d_name);
    if (e->d_type != IFTODT(st.st_mode) || (mode_t)DTTOIF(e->d_type) != (st.st_mode & S_IFMT))
      fail("d_type is not lstat's type");
    if (e->d_ino != st.st_ino) fail("d_ino is not lstat's inode");
    if (e->d_reclen < 20 || e->d_reclen % 8 != 0) fail("d_reclen");
    printf("%s %d\n", e->d_name, e->d_type);
  }
  closedir(d);
}

static void rewind_scenario(void) {
  DIR *d = open_folder();
  const int first = read_names(d, names[0], 1 << 30);
  if (readdir(d) != NULL) fail("readdir after the end");
  rewinddir(d);
  const int second = read_names(d, names[1], 1 << 30);
  if (first != second || strcmp(names[0], names[1]) != 0) fail("rewinddir after the end");
  rewinddir(d);
  read_names(d, names[1], first / 2);
  rewinddir(d);
  read_names(d, names[1], 1 << 30);
  if (strcmp(names[0], names[1]) != 0) fail("rewinddir half way");
  closedir(d);
  printf("%d entries, the same after rewinddir\n", first);
}

#define SHOW_ERRNO(expression)                                     \
  do {                                                             \
    errno = 0;                                                     \
    const long result = (long)(expression);                        \
    printf("%s: %s, errno %d\n", #expression, result ? "yes" : "no", errno); \
  } while (0)

static void errors(void) {
  char path[4096];
  snprintf(path, sizeof path, "%s/f", folder);
  const int file = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (file < 0) fail("open");
  SHOW_ERRNO(fdopendir(file) == NULL);
  SHOW_ERRNO(fstat(file, &(struct stat){0}) == 0); /* still open */
  SHOW_ERRNO(fdopendir(-1) == NULL);
  SHOW_ERRNO(opendir(path) == NULL);
  snprintf(path, sizeof path, "%s/missing", folder);
  SHOW_ERRNO(opendir(path) == NULL);
  SHOW_ERRNO(opendir("") == NULL);
  close(file);

  /* A folder's descriptor: the DIR reads it and closedir closes it. */
  const int fd = open(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) fail("open folder");
  DIR *d = fdopendir(fd);
  if (d == NULL) fail("fdopendir");
  SHOW_ERRNO(dirfd(d) == fd);
  const int n = read_names(d, names[0], 1 << 30);
  printf("%d entries\n", n);
  SHOW_ERRNO(readdir(d) == NULL);
  SHOW_ERRNO(closedir(d) == 0);
  SHOW_ERRNO(fstat(fd, &(struct stat){0}) == -1);
}

static void reuse(void) {
  for (int i = 0; i < 10000; i++) {
    DIR *d = opendir(folder);
    if (d == NULL) fail("opendir");
    if (readdir(d) == NULL) fail("readdir");
    if (closedir(d) != 0) fail("closedir");
  }
  printf("10000 folders opened and closed\n");
}

enum { page = 4096 };

static void map(void) {
  /* Anonymous memory: zeros, then what was written. */
  unsigned char *p = mmap(NULL, 3 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) fail("mmap anonymous");
  for (int i = 0; i < 3 * page; i++)
    if (p[i] != 0) fail("anonymous memory not zero");
  for (int i = 0; i < 3 * page; i++) p[i] = (unsigned char)(i * 7 + 1);
  for (int i = 0; i < 3 * page; i++)
    if (p[i] != (unsigned char)(i * 7 + 1)) fail("anonymous memory");
  printf("anonymous mapping written and read\n");

  /* mremap: growing keeps the bytes, and the new part is zeros. */
  unsigned char *q = mremap(p, 3 * page, 64 * page, MREMAP_MAYMOVE);
  if (q == MAP_FAILED) fail("mremap");
  for (int i = 0; i < 3 * page; i++)
    if (q[i] != (unsigned char)(i * 7 + 1)) fail("mremap lost bytes");
  for (int i = 3 * page; i < 64 * page; i++)
    if (q[i] != 0) fail("mremap's new pages not zero");
  q[64 * page - 1] = 9;
  printf("mremap grew the mapping keeping its bytes\n");

  /* mremap to a place of the caller's choosing (the fifth argument). */
  unsigned char *target = mmap(NULL, 64 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (target == MAP_FAILED) fail("mmap target");
  unsigned char *moved = mremap(q, 64 * page, 64 * page, MREMAP_MAYMOVE | MREMAP_FIXED, target);
  if (moved != target) fail("mremap fixed");
  if (moved[5] != (unsigned char)(5 * 7 + 1) || moved[64 * page - 1] != 9) fail("mremap fixed bytes");
  SHOW_ERRNO(mremap(q, page, 2 * page, 0) == MAP_FAILED); /* q is gone */
  SHOW_ERRNO(munmap(moved, 64 * page) == 0);

  /* A file's bytes through a mapping, from its start and from a page in. */
  char path[4096];
  snprintf(path, sizeof path, "%s/data", folder);
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  static unsigned char bytes[10000];
  for (int i = 0; i < (int)sizeof bytes; i++) bytes[i] = (unsigned char)(i * 13 + i / 256);
  if (fd < 0 || write(fd, bytes, sizeof bytes) != (long)sizeof bytes) fail("data file");
  unsigned char *f = mmap(NULL, sizeof bytes, PROT_READ, MAP_PRIVATE, fd, 0);
  if (f == MAP_FAILED) fail("mmap file");
  if (memcmp(f, bytes, sizeof bytes) != 0) fail("the file's bytes");
  unsigned char *g = mmap(NULL, page, PROT_READ, MAP_SHARED, fd, 2 * page);
  if (g == MAP_FAILED) fail("mmap file at an offset");
  if (memcmp(g, bytes + 2 * page, sizeof bytes - 2 * page) != 0) fail("the file's bytes at an offset");
  for (int i = (int)sizeof bytes - 2 * page; i < page; i++)
    if (g[i] != 0) fail("the page past the file's end not zero");
  printf("file mappings read the file's bytes\n");
  SHOW_ERRNO(mmap(NULL, page, PROT_READ, MAP_PRIVATE, fd, 1) == MAP_FAILED);
  SHOW_ERRNO(mmap(NULL, page, PROT_READ, MAP_PRIVATE, fd, page - 1) == MAP_FAILED);

  /* A shared writable mapping writes through to the file. */
  unsigned char *w = mmap(NULL, page, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (w == MAP_FAILED) fail("mmap shared");
  w[100] = 'M';
  SHOW_ERRNO(munmap(w, page) == 0);
  unsigned char c = 0;
  if (lseek(fd, 100, SEEK_SET) != 100 || read(fd, &c, 1) != 1) fail("read back");
  printf("the file holds '%c' where the mapping wrote it\n", c);
  SHOW_ERRNO(madvise(f, sizeof bytes, MADV_SEQUENTIAL) == 0);
  SHOW_ERRNO(munmap(f, sizeof bytes) == 0);
  SHOW_ERRNO(munmap(g, page) == 0);
  close(fd);
}

static void protect(void) {
  volatile unsigned char *p =
      mmap(NULL, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) exit(2);
  p[0] = 1;
  if (mprotect((void *)p, page, PROT_READ) != 0 || p[0] != 1) exit(3);
  p[0] = 2; /* SIGSEGV */
  exit(4);
}

int main(int argc, char **argv) {
  if (argc < 3) return 99;
  folder = argv[2];
  const char *s = argv[1];
  if (strcmp(s, "list") == 0) list();
  else if (strcmp(s, "types") == 0) types();
  else if (strcmp(s, "rewind") == 0) rewind_scenario();
  else if (strcmp(s, "errors") == 0) errors();
  else if (strcmp(s, "reuse") == 0) reuse();
  else if (strcmp(s, "map") == 0) map();
  else if (strcmp(s, "protect") == 0) protect();
  else return 99;
  return 0;
}
