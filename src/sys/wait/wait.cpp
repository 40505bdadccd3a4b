// SPDX-License-Identifier: MIT
// wait, waitpid and wait4: the wait4 system call, as glibc makes it, with
// POSIX's -1 and errno. A signal that interrupts the wait ends it (EINTR).

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>

#include "../../internal/syscall.h"

extern "C" pid_t wait4(pid_t pid, int *status, int options, struct rusage *usage) {
  return static_cast<pid_t>(minnow::posix_result(minnow::syscall4(
      minnow::nr::wait4, pid, minnow::word(status), options, minnow::word(usage))));
}

extern "C" pid_t waitpid(pid_t pid, int *status, int options) {
  return wait4(pid, status, options, nullptr);
}

extern "C" pid_t wait(int *status) { return wait4(-1, status, 0, nullptr); }
