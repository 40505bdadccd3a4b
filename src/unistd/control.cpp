// SPDX-License-Identifier: MIT
// fcntl, ioctl and isatty. fcntl and ioctl take their optional third
// argument as one machine word (an int or a pointer, whichever the command
// wants; the kernel reads it as the command says), as glibc does.

#include <fcntl.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "../internal/syscall.h"

namespace {

// The kernel's struct termios (36 bytes on x86-64), rounded up: isatty only
// needs the kernel to accept the request.
struct KernelTermios {
  unsigned char bytes[64];
};

long control(long number, int fd, unsigned long request, va_list &ap) {
  const unsigned long argument = va_arg(ap, unsigned long);
  return minnow::posix_result(
      minnow::syscall3(number, fd, static_cast<long>(request), static_cast<long>(argument)));
}

}  // namespace

extern "C" int fcntl(int fd, int command, ...) {
  va_list ap;
  va_start(ap, command);
  const long result = control(minnow::nr::fcntl, fd, static_cast<unsigned long>(command), ap);
  va_end(ap);
  return static_cast<int>(result);
}
// The large-file name (glibc's since 2.28): the same function, struct
// flock64 being struct flock's layout and F_GETLK64 F_GETLK, ...
extern "C" int fcntl64(int fd, int command, ...) __attribute__((alias("fcntl")));

extern "C" int ioctl(int fd, unsigned long request, ...) {
  va_list ap;
  va_start(ap, request);
  const long result = control(minnow::nr::ioctl, fd, request, ap);
  va_end(ap);
  return static_cast<int>(result);
}

// 1 for a terminal; otherwise 0 with errno as the kernel says (ENOTTY for
// any other file, EBADF for no descriptor).
extern "C" int isatty(int fd) {
  KernelTermios settings;
  return minnow::posix_result(minnow::syscall3(minnow::nr::ioctl, fd, TCGETS,
                                               minnow::word(&settings))) == 0
             ? 1
             : 0;
}
