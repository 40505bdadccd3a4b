// The kernel's interface for signals and processes, shared by the C++
// runtime (abort) and the standard layer (assert, system): a system call of
// up to four arguments, the numbers and constants these need, and the end
// of a process by SIGABRT. Self-contained (no errno), so that the C++
// runtime can include it.
#pragma once

namespace minnow {

inline long system_call4(long number, long a = 0, long b = 0, long c = 0, long d = 0) {
  long result;
  register long r10 asm("r10") = d;
  asm volatile("syscall"
               : "=a"(result)
               : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10)
               : "rcx", "r11", "memory");
  return result;
}

namespace nr {
constexpr long rt_sigaction = 13;
constexpr long rt_sigprocmask = 14;
constexpr long access_file = 21;  // access(2)
constexpr long fork_process = 57;  // fork(2)
constexpr long execve = 59;
constexpr long exit_group = 231;
constexpr long wait4 = 61;
constexpr long kill = 62;
constexpr long getpid_call = 39;
}  // namespace nr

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
  system_call4(nr::rt_sigprocmask, sig::unblock, reinterpret_cast<long>(&abort_set), 0, sig::set_bytes);
  system_call4(nr::kill, system_call4(nr::getpid_call), sig::abort);
  const KernelAction default_action = {0, 0, 0, 0};
  system_call4(nr::rt_sigaction, sig::abort, reinterpret_cast<long>(&default_action), 0, sig::set_bytes);
  system_call4(nr::kill, system_call4(nr::getpid_call), sig::abort);
  for (;;) system_call4(nr::exit_group, 127);
}

}  // namespace minnow
