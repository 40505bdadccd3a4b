// SPDX-License-Identifier: MIT
// poll: the kernel's poll system call, failing with -1 and errno.

#include <poll.h>

#include "../internal/syscall.h"

using namespace minnow;

extern "C" int poll(struct pollfd *fds, nfds_t count, int timeout) {
  return static_cast<int>(
      posix_result(syscall3(nr::poll, word(fds), static_cast<long>(count), timeout)));
}
