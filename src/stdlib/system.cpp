// SPDX-License-Identifier: MIT
// system: "/bin/sh -c command" in a child process, waited for.
//
// As POSIX describes: while the command runs, the caller ignores SIGINT
// and SIGQUIT (a terminal's interrupt reaches the child, which decides) and
// blocks SIGCHLD (so that a handler of the caller's does not reap the child
// first); both are restored afterwards. The child gets the caller's
// original dispositions and mask back before it runs the shell. The result
// is the child's wait status; a shell that cannot be run ends the child
// with status 127. fork is the plain system call: minnow's programs are
// static and small, and a fork child that only calls execve needs no more.

#include <errno.h>
#include <stdlib.h>

#include "../internal/process.h"
#include "../internal/syscall.h"

namespace {

constexpr long executable = 1;  // X_OK
const char shell[] = "/bin/sh";

}  // namespace

using minnow::set_action;
using minnow::set_mask;

extern "C" int system(const char *command) {
  if (command == nullptr)
    return minnow::syscall2(minnow::nr::access, minnow::word(shell), executable) == 0 ? 1 : 0;

  const minnow::KernelAction ignore = {1, 0, 0, 0};
  minnow::KernelAction old_interrupt, old_quit;
  unsigned long old_mask;
  const unsigned long child_set = minnow::sig::bit(minnow::sig::child);
  set_action(minnow::sig::interrupt, &ignore, &old_interrupt);
  set_action(minnow::sig::quit, &ignore, &old_quit);
  set_mask(minnow::sig::block, &child_set, &old_mask);

  const long pid = minnow::syscall0(minnow::nr::fork);
  if (pid == 0) {
    set_action(minnow::sig::interrupt, &old_interrupt, nullptr);
    set_action(minnow::sig::quit, &old_quit, nullptr);
    set_mask(minnow::sig::set_mask, &old_mask, nullptr);
    const char *const argv[] = {"sh", "-c", command, nullptr};
    minnow::syscall3(minnow::nr::execve, minnow::word(shell), minnow::word(argv), minnow::word(environ));
    for (;;) minnow::syscall1(minnow::nr::exit_group, 127);
  }

  int status = -1;
  long result = pid;
  if (pid > 0) {
    do result = minnow::syscall4(minnow::nr::wait4, pid, minnow::word(&status), 0, 0);
    while (result == -EINTR);
  }

  set_action(minnow::sig::interrupt, &old_interrupt, nullptr);
  set_action(minnow::sig::quit, &old_quit, nullptr);
  set_mask(minnow::sig::set_mask, &old_mask, nullptr);
  if (minnow::posix_result(result) < 0) return -1;
  return status;
}
