// SPDX-License-Identifier: MIT
// A file's status: stat, lstat and fstatat through newfstatat, fstat through
// fstat. The kernel writes x86-64's struct stat, which is glibc's and
// minnow's, so the record passes straight through. struct stat64 is the same
// record, so the large-file names are the same functions.

#include <fcntl.h>
#include <sys/stat.h>

#include "../../internal/syscall.h"

using namespace minnow;

namespace {

int status_at(int dir, const char *path, struct stat *buf, int flags) {
  return static_cast<int>(
      posix_result(syscall4(nr::newfstatat, dir, word(path), word(buf), flags)));
}

}  // namespace

extern "C" {

int stat(const char *__restrict path, struct stat *__restrict buf) {
  return status_at(AT_FDCWD, path, buf, 0);
}

int lstat(const char *__restrict path, struct stat *__restrict buf) {
  return status_at(AT_FDCWD, path, buf, AT_SYMLINK_NOFOLLOW);
}

int fstatat(int fd, const char *__restrict path, struct stat *__restrict buf, int flags) {
  return status_at(fd, path, buf, flags);
}

int fstat(int fd, struct stat *buf) {
  return static_cast<int>(posix_result(syscall2(nr::fstat, fd, word(buf))));
}

int stat64(const char *__restrict path, struct stat64 *__restrict buf) __attribute__((alias("stat")));
int lstat64(const char *__restrict path, struct stat64 *__restrict buf) __attribute__((alias("lstat")));
int fstatat64(int fd, const char *__restrict path, struct stat64 *__restrict buf, int flags)
    __attribute__((alias("fstatat")));
int fstat64(int fd, struct stat64 *buf) __attribute__((alias("fstat")));

}  // extern "C"
