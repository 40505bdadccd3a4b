// SPDX-License-Identifier: MIT
// isatty: 1 for a terminal; otherwise 0 with errno as the kernel says
// (ENOTTY for any other file, EBADF for no descriptor). It asks the kernel
// for the terminal's settings (TCGETS), as glibc does.
#include <sys/ioctl.h>
#include <unistd.h>

#include "../internal/syscall.h"

namespace {

// The kernel's struct termios (36 bytes on x86-64), rounded up: isatty only
// needs the kernel to accept the request.
struct KernelTermios {
  unsigned char bytes[64];
};

}  // namespace

extern "C" int isatty(int fd) {
  KernelTermios settings;
  return minnow::posix_result(minnow::syscall3(minnow::nr::ioctl, fd, TCGETS,
                                               minnow::word(&settings))) == 0
             ? 1
             : 0;
}
