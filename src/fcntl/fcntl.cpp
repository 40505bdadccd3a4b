// SPDX-License-Identifier: MIT
// fcntl.h's calls: fcntl, openat, and open as standard mode gives it.
//
// fcntl takes its optional third argument as one machine word (an int or a
// pointer, whichever the command wants; the kernel reads it as the command
// says), as glibc does.
//
// open here is standard mode's (fcntl.h names it __minnow_posix_open there),
// standing in for the exact core's open (src/core/minnow.cpp), which always
// takes its mode and keeps the kernel's raw answer: this one is variadic,
// reads the mode only when the flags create a file, and fails with -1 and
// errno. One system call each.
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>

#include "../internal/posix_call.h"
#include "../internal/secure.h"

MINNOW_GIVES_DESCRIPTORS();

using minnow::posix_result;
using minnow::word;
namespace nr = minnow::nr;

extern "C" int fcntl(int fd, int command, ...) {
  va_list ap;
  va_start(ap, command);
  const unsigned long argument = va_arg(ap, unsigned long);
  va_end(ap);
  return static_cast<int>(
      posix_result(minnow::syscall3(nr::fcntl, fd, command, static_cast<long>(argument))));
}
// The large-file name (glibc's since 2.28): the same function, struct
// flock64 being struct flock's layout and F_GETLK64 F_GETLK, ...
extern "C" int fcntl64(int fd, int command, ...) __attribute__((alias("fcntl")));

extern "C" int __minnow_posix_open(const char *path, int flags, ...);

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

// The large-file name (fcntl.h declares it in standard mode; glibc's headers
// call open so under _FILE_OFFSET_BITS=64, in C++ compiled as a hosted
// program): the same function, as every offset is 64 bits here.
extern "C" int open64(const char *path, int flags, ...) __attribute__((alias("__minnow_posix_open")));

// The mode is read, and passed, only when the flags create a file; otherwise
// the kernel gets 0.
extern "C" int openat(int dirfd, const char *path, int flags, ...) {
  unsigned int mode = 0;
  if (minnow::open_takes_mode(flags)) {
    va_list ap;
    va_start(ap, flags);
    mode = va_arg(ap, unsigned int);
    va_end(ap);
  }
  return static_cast<int>(posix_result(minnow::syscall4(nr::openat, dirfd, word(path), flags, mode)));
}
// The large-file name: the same function (O_LARGEFILE is 0 here, the kernel
// opening every file of a 64-bit process for 64-bit offsets).
extern "C" int openat64(int dirfd, const char *path, int flags, ...) __attribute__((alias("openat")));
