// SPDX-License-Identifier: MIT
// Descriptors: duplicating, pipes, positioned and scattered transfers,
// syncing and truncating. One system call each, the one glibc makes on
// x86-64, with POSIX's -1 and errno. The large-file names (pread64, ...) are
// the same functions, every offset having 64 bits already.

#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include "../internal/posix_call.h"
#include "../internal/secure.h"

MINNOW_GIVES_DESCRIPTORS();

using namespace minnow;

extern "C" int dup(int fd) { return posix_int(syscall1(nr::dup, fd)); }
// When fd and target are the same open descriptor, the kernel returns it unchanged, whereas dup3
// fails with EINVAL, so neither can be written in terms of the other without a check.
extern "C" int dup2(int fd, int target) { return posix_int(syscall2(nr::dup2, fd, target)); }
extern "C" int dup3(int fd, int target, int flags) {
  return posix_int(syscall3(nr::dup3, fd, target, flags));
}

// The kernel fills the caller's array itself: fds[0] is the read end, fds[1] the write end.
extern "C" int pipe(int fds[2]) { return posix_int(syscall1(nr::pipe, word(fds))); }
extern "C" int pipe2(int fds[2], int flags) {
  return posix_int(syscall2(nr::pipe2, word(fds), flags));
}

extern "C" ssize_t pread(int fd, void *buf, size_t count, off_t offset) {
  return posix_result(syscall4(nr::pread64, fd, word(buf), static_cast<long>(count), offset));
}
extern "C" ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset) {
  return posix_result(syscall4(nr::pwrite64, fd, word(buf), static_cast<long>(count), offset));
}
extern "C" ssize_t pread64(int fd, void *buf, size_t count, off64_t offset)
    __attribute__((alias("pread")));
extern "C" ssize_t pwrite64(int fd, const void *buf, size_t count, off64_t offset)
    __attribute__((alias("pwrite")));
extern "C" ssize_t readv(int fd, const struct iovec *iov, int count) {
  return posix_result(syscall3(nr::readv, fd, word(iov), count));
}
extern "C" ssize_t writev(int fd, const struct iovec *iov, int count) {
  return posix_result(syscall3(nr::writev, fd, word(iov), count));
}

extern "C" int fsync(int fd) { return posix_int(syscall1(nr::fsync, fd)); }
extern "C" int fdatasync(int fd) { return posix_int(syscall1(nr::fdatasync, fd)); }
extern "C" int ftruncate(int fd, off_t length) {
  return posix_int(syscall2(nr::ftruncate, fd, length));
}
extern "C" int ftruncate64(int fd, off64_t length) __attribute__((alias("ftruncate")));
