/* SPDX-License-Identifier: MIT */
/* Signals: one line per call that is one system call. Available to the calls:
 *   self        the process's id, read before the first case
 *   only(sig)   a set holding sig alone
 *   old         a set the calls write
 *   ignoring    a struct sigaction with SIG_IGN, nothing in its mask
 *   previous    a struct sigaction the calls write
 * Nothing blocks or catches a signal when the cases start; SIGUSR2 stays
 * blocked from its line on, which only the calls after it see. */
#pragma once

/* clang-format off */
#define signals_CASES(CASE)                                                                                            \
  /*   call                                          result         errno   system call          rdi      rsi  rdx  r10 */ \
  CASE(kill(self, 0),                                0,             0,      __NR_kill,           ANY,     0,   ANY, ANY) \
  CASE(kill(self, 65),                               -1,            EINVAL, __NR_kill,           ANY,     65,  ANY, ANY) \
  CASE(kill(self, -1),                               -1,            EINVAL, __NR_kill,           ANY,     -1,  ANY, ANY) \
  CASE(kill(-2147483647, 0),                         -1,            ESRCH,  __NR_kill,           -2147483647, 0, ANY, ANY) \
  CASE(sigprocmask(99, only(SIGUSR2), 0),            -1,            EINVAL, __NR_rt_sigprocmask, 99,      ANY, 0,   8)   \
  CASE(sigprocmask(SIG_BLOCK, only(SIGUSR2), &old),  0,             0,      __NR_rt_sigprocmask, SIG_BLOCK, ANY, ANY, 8) \
  CASE(sigprocmask(SIG_SETMASK, 0, &old),            0,             0,      __NR_rt_sigprocmask, SIG_SETMASK, 0, ANY, 8) \
  CASE(pthread_sigmask(99, only(SIGUSR2), 0),        EINVAL,        0,      __NR_rt_sigprocmask, 99,      ANY, 0,   8)   \
  CASE(sigpending(&old),                             0,             0,      __NR_rt_sigpending,  ANY,     8,   ANY, ANY) \
  CASE(sigaction(SIGKILL, &ignoring, 0),             -1,            EINVAL, __NR_rt_sigaction,   SIGKILL, ANY, 0,   8)   \
  CASE(sigaction(SIGSTOP, 0, &previous),             0,             0,      __NR_rt_sigaction,   SIGSTOP, 0,   ANY, 8)   \
  CASE(sigaction(SIGUSR1, &ignoring, &previous),     0,             0,      __NR_rt_sigaction,   SIGUSR1, ANY, ANY, 8)   \
  CASE(signal(SIGKILL, SIG_IGN),                     (long)SIG_ERR, EINVAL, __NR_rt_sigaction,   SIGKILL, ANY, ANY, 8)   \
  CASE(signal(SIGUSR1, SIG_DFL),                     (long)SIG_IGN, 0,      __NR_rt_sigaction,   SIGUSR1, ANY, ANY, 8)   \
  CASE(alarm(0),                                     0,             0,      __NR_alarm,          0,       ANY, ANY, ANY) \
  CASE(alarm(100),                                   0,             0,      __NR_alarm,          100,     ANY, ANY, ANY) \
  CASE(alarm(0),                                     100,           0,      __NR_alarm,          0,       ANY, ANY, ANY)
/* clang-format on */
