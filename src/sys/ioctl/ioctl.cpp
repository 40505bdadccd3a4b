// SPDX-License-Identifier: MIT
// ioctl: the system call, its optional third argument taken as one machine
// word (an int or a pointer, whichever the request wants; the kernel reads
// it as the request says), as glibc does, failing with -1 and errno.
#include <stdarg.h>
#include <sys/ioctl.h>

#include "../../internal/syscall.h"

extern "C" int ioctl(int fd, unsigned long request, ...) {
  va_list ap;
  va_start(ap, request);
  const unsigned long argument = va_arg(ap, unsigned long);
  va_end(ap);
  return static_cast<int>(minnow::posix_result(minnow::syscall3(
      minnow::nr::ioctl, fd, static_cast<long>(request), static_cast<long>(argument))));
}
