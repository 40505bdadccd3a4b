// SPDX-License-Identifier: MIT
// Sending, blocking and waiting for signals: one system call each, except
// raise, which sends the signal to the calling thread as glibc does.

#include <signal.h>
#include <unistd.h>

#include "../internal/process.h"
#include "../internal/syscall.h"

using minnow::posix_result;
using minnow::word;

extern "C" int kill(pid_t pid, int sig) {
  return static_cast<int>(posix_result(minnow::syscall2(minnow::nr::kill, pid, sig)));
}

// gettid, getpid, tgkill: the signal reaches this thread (a handler sees
// SI_TKILL), whatever other threads a raw clone might have made.
extern "C" int raise(int sig) {
  const long tid = minnow::syscall0(minnow::nr::gettid);
  const long pid = minnow::syscall0(minnow::nr::getpid);
  return static_cast<int>(posix_result(minnow::syscall3(minnow::nr::tgkill, pid, tid, sig)));
}

namespace {

long change_mask(int how, const sigset_t *set, sigset_t *old) {
  return minnow::set_mask(how, set != nullptr ? set->__val : nullptr,
                          old != nullptr ? old->__val : nullptr);
}

}  // namespace

extern "C" int sigprocmask(int how, const sigset_t *__restrict set, sigset_t *__restrict old) {
  return static_cast<int>(posix_result(change_mask(how, set, old)));
}

// The error number itself, errno untouched, as POSIX gives pthread_sigmask.
extern "C" int pthread_sigmask(int how, const sigset_t *__restrict set, sigset_t *__restrict old) {
  return static_cast<int>(-change_mask(how, set, old));
}

extern "C" int sigpending(sigset_t *set) {
  return static_cast<int>(
      posix_result(minnow::syscall2(minnow::nr::rt_sigpending, word(set), minnow::sig::set_bytes)));
}

extern "C" int sigsuspend(const sigset_t *mask) {
  return static_cast<int>(
      posix_result(minnow::syscall2(minnow::nr::rt_sigsuspend, word(mask), minnow::sig::set_bytes)));
}

extern "C" int pause(void) { return static_cast<int>(posix_result(minnow::syscall0(minnow::nr::pause))); }

extern "C" unsigned int alarm(unsigned int seconds) {
  return static_cast<unsigned int>(minnow::syscall1(minnow::nr::alarm, seconds));
}
