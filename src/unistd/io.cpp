// SPDX-License-Identifier: MIT
// read, write, close and lseek as standard mode gives them (unistd.h names
// them __minnow_posix_read, ... there), standing in for the exact core's
// functions of those names (src/core/minnow.cpp), which keep the kernel's
// raw answer: these fail with POSIX's -1 and errno. One system call each.
#include <errno.h>
#include <sys/types.h>

#include "../internal/posix_call.h"

using minnow::posix_result;
using minnow::word;
namespace nr = minnow::nr;

extern "C" {
ssize_t __minnow_posix_read(int fd, void *buf, size_t count);
ssize_t __minnow_posix_write(int fd, const void *buf, size_t count);
int __minnow_posix_close(int fd);
off_t __minnow_posix_lseek(int fd, off_t offset, int whence);
}

ssize_t __minnow_posix_read(int fd, void *buf, size_t count) {
  return posix_result(minnow::syscall3(nr::read, fd, word(buf), static_cast<long>(count)));
}

ssize_t __minnow_posix_write(int fd, const void *buf, size_t count) {
  return posix_result(minnow::syscall3(nr::write, fd, word(buf), static_cast<long>(count)));
}

int __minnow_posix_close(int fd) { return static_cast<int>(posix_result(minnow::syscall1(nr::close, fd))); }

off_t __minnow_posix_lseek(int fd, off_t offset, int whence) {
  return posix_result(minnow::syscall3(nr::lseek, fd, offset, whence));
}

// The large-file name (unistd.h declares it in standard mode; glibc's
// headers call lseek so under _FILE_OFFSET_BITS=64, in C++ compiled as a
// hosted program): the same function, as every offset is 64 bits here.
extern "C" off_t lseek64(int fd, off_t offset, int whence) __attribute__((alias("__minnow_posix_lseek")));
