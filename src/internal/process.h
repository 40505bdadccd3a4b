/* SPDX-License-Identifier: MIT */
// Signals and processes, shared by the C++ runtime (abort) and the standard
// layer (assert, system, signal.h): the signal constants these need, the
// kernel's struct sigaction and the two calls that set actions and the mask,
// and the end of a process by SIGABRT, on the system calls of syscall.h.
// Nothing here touches errno, so that the C++ runtime can include it.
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
constexpr long count = 65;     // _NSIG: signals are 1 to 64
constexpr unsigned long restorer_flag = 0x04000000;  // SA_RESTORER
constexpr unsigned long bit(long signal) { return 1UL << (signal - 1); }
// 32 and 33, which glibc's threads library keeps for itself: minnow keeps
// them out of the sets and actions programs make, as glibc does, so that a
// program behaves alike on both (SIGRTMIN is 34 on both).
constexpr bool reserved(long signal) { return signal == 32 || signal == 33; }
// A signal's number, and one whose action and set membership a program may
// change (every number but 32 and 33).
constexpr bool valid(long signal) { return signal > 0 && signal < count; }
constexpr bool settable(long signal) { return valid(signal) && !reserved(signal); }
}  // namespace sig

// The kernel's struct sigaction: handler (0 SIG_DFL, 1 SIG_IGN), flags,
// restorer, mask.
struct KernelAction {
  unsigned long handler;
  unsigned long flags;
  unsigned long restorer;
  unsigned long mask;
};

// rt_sigaction and rt_sigprocmask on the kernel's 8-byte set; raw results.
inline long set_action(long signal, const KernelAction *action, KernelAction *old) {
  return syscall4(nr::rt_sigaction, signal, word(action), word(old), sig::set_bytes);
}

inline long set_mask(long how, const unsigned long *mask, unsigned long *old) {
  return syscall4(nr::rt_sigprocmask, how, word(mask), word(old), sig::set_bytes);
}

// Ends the process with SIGABRT, as abort does in any C library: the signal
// is unblocked and raised; if the program's handler returns, the default
// action is restored and the signal raised again.
[[noreturn]] inline void raise_abort() {
  const unsigned long abort_set = sig::bit(sig::abort);
  set_mask(sig::unblock, &abort_set, nullptr);
  syscall2(nr::kill, syscall0(nr::getpid), sig::abort);
  const KernelAction default_action = {0, 0, 0, 0};
  set_action(sig::abort, &default_action, nullptr);
  syscall2(nr::kill, syscall0(nr::getpid), sig::abort);
  for (;;) syscall1(nr::exit_group, 127);
}

}  // namespace minnow
