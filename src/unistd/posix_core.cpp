// SPDX-License-Identifier: MIT
// read, write, open, close, lseek and getpid with POSIX's results, -1 and
// errno on failure, one system call each: the names a program compiled in
// standard mode calls them by (unistd.h, fcntl.h). The core's functions of
// the same standard names keep the kernel's raw answers.
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/types.h>

#include "call.h"

using minnow::posix_result;
using minnow::word;
namespace nr = minnow::nr;

extern "C" {
ssize_t __minnow_posix_read(int fd, void *buf, size_t count);
ssize_t __minnow_posix_write(int fd, const void *buf, size_t count);
int __minnow_posix_open(const char *path, int flags, ...);
int __minnow_posix_close(int fd);
off_t __minnow_posix_lseek(int fd, off_t offset, int whence);
pid_t __minnow_posix_getpid(void);
}

ssize_t __minnow_posix_read(int fd, void *buf, size_t count) {
  return posix_result(minnow::syscall3(nr::read, fd, word(buf), static_cast<long>(count)));
}

ssize_t __minnow_posix_write(int fd, const void *buf, size_t count) {
  return posix_result(minnow::syscall3(nr::write, fd, word(buf), static_cast<long>(count)));
}

// The mode is an argument only when the flags create a file.
int __minnow_posix_open(const char *path, int flags, ...) {
  unsigned long mode = 0;
  if (minnow::open_takes_mode(flags)) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, unsigned int);
    va_end(arguments);
  }
  return static_cast<int>(posix_result(
      minnow::syscall3(nr::open, word(path), flags, static_cast<long>(mode))));
}

int __minnow_posix_close(int fd) { return static_cast<int>(posix_result(minnow::syscall1(nr::close, fd))); }

off_t __minnow_posix_lseek(int fd, off_t offset, int whence) {
  return posix_result(minnow::syscall3(nr::lseek, fd, offset, whence));
}

pid_t __minnow_posix_getpid(void) { return static_cast<pid_t>(minnow::syscall0(nr::getpid)); }

// The large-file names of open and lseek (fcntl.h and unistd.h declare them
// in standard mode; glibc's headers call open and lseek so under
// _FILE_OFFSET_BITS=64, in C++ compiled as a hosted program): the same
// functions, as every offset is 64 bits here.
extern "C" int open64(const char *path, int flags, ...) __attribute__((alias("__minnow_posix_open")));
extern "C" off_t lseek64(int fd, off_t offset, int whence) __attribute__((alias("__minnow_posix_lseek")));
