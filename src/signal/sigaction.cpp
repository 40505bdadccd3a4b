// SPDX-License-Identifier: MIT
// sigaction and signal: glibc's struct sigaction to the kernel's and back.
//
// The kernel returns from a handler through the restorer of the action: it
// pushes the restorer's address as the handler's return address, above the
// saved context. minnow's restorer is the rt_sigreturn system call and
// nothing else, with no frame of its own: written in assembly, so that the
// stack pointer is exactly where the kernel left it when the call reads the
// saved context back.

#include <errno.h>
#include <signal.h>

#include "../internal/process.h"
#include "../internal/syscall.h"

asm(R"(
  .pushsection .text.minnow_restore_rt,"ax",@progbits
  .type minnow_restore_rt, @function
minnow_restore_rt:
  mov $15, %eax
  syscall
  .size minnow_restore_rt, . - minnow_restore_rt
  .popsection
)");
static_assert(minnow::nr::rt_sigreturn == 15, "the restorer's call number");

extern "C" void minnow_restore_rt(void);

extern "C" int sigaction(int sig, const struct sigaction *__restrict action,
                         struct sigaction *__restrict old) {
  if (!minnow::sig::settable(sig)) {
    errno = EINVAL;
    return -1;
  }
  minnow::KernelAction given, previous;
  if (action != nullptr) {
    given.handler = reinterpret_cast<unsigned long>(action->sa_handler);
    given.flags = static_cast<unsigned int>(action->sa_flags) | minnow::sig::restorer_flag;
    given.restorer = reinterpret_cast<unsigned long>(&minnow_restore_rt);
    given.mask = action->sa_mask.__val[0];
  }
  const long result = minnow::posix_result(
      minnow::set_action(sig, action != nullptr ? &given : nullptr, old != nullptr ? &previous : nullptr));
  if (result == 0 && old != nullptr) {
    old->sa_handler = reinterpret_cast<__sighandler_t>(previous.handler);
    old->sa_flags = static_cast<int>(previous.flags);
    old->sa_restorer = reinterpret_cast<void (*)(void)>(previous.restorer);
    old->sa_mask.__val[0] = previous.mask;
    for (unsigned i = 1; i < sizeof old->sa_mask.__val / sizeof old->sa_mask.__val[0]; i++)
      old->sa_mask.__val[i] = 0;
  }
  return static_cast<int>(result);
}

extern "C" __sighandler_t signal(int sig, __sighandler_t handler) {
  if (handler == SIG_ERR || !minnow::sig::settable(sig)) {
    errno = EINVAL;
    return SIG_ERR;
  }
  struct sigaction action = {}, old;
  action.sa_handler = handler;
  action.sa_mask.__val[0] = minnow::sig::bit(sig);
  action.sa_flags = SA_RESTART;
  return sigaction(sig, &action, &old) == 0 ? old.sa_handler : SIG_ERR;
}
