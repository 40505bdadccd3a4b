// Signals and processes, shared by the C++ runtime (abort) and the standard
// layer (assert, system): the signal constants these need and the end of a
// process by SIGABRT, on the system calls of syscall.h. Nothing here touches
// errno, so that the C++ runtime can include it.
#pragma once

#include "syscall.h"

namespace minnow {

namespace sig {
constexpr long interrupt = 2;  // SIGINT
constexpr long quit = 3;       // SIGQUIT
constexpr long abort = 6;      // SIGABRT
constexpr long child = 17;     // SIGCHLD
constexpr long block = 0;      // SIG_BLOCK
constexpr long unblock = 1;    // SIG_UNBLOCK
constexpr long set_mask = 2;   // SIG_SETMASK
constexpr long set_bytes = 8;  // the kernel's sigset_t
constexpr unsigned long bit(long signal) { return 1UL << (signal - 1); }
}  // namespace sig

// The kernel's struct sigaction: handler (0 SIG_DFL, 1 SIG_IGN), flags,
// restorer, mask.
struct KernelAction {
  unsigned long handler;
  unsigned long flags;
  unsigned long restorer;
  unsigned long mask;
};

// Ends the process with SIGABRT, as abort does in any C library: the signal
// is unblocked and raised; if the program's handler returns, the default
// action is restored and the signal raised again.
[[noreturn]] inline void raise_abort() {
  const unsigned long abort_set = sig::bit(sig::abort);
  syscall4(nr::rt_sigprocmask, sig::unblock, word(&abort_set), 0, sig::set_bytes);
  syscall2(nr::kill, syscall0(nr::getpid), sig::abort);
  const KernelAction default_action = {0, 0, 0, 0};
  syscall4(nr::rt_sigaction, sig::abort, word(&default_action), 0, sig::set_bytes);
  syscall2(nr::kill, syscall0(nr::getpid), sig::abort);
  for (;;) syscall1(nr::exit_group, 127);
}

}  // namespace minnow
