/* SPDX-License-Identifier: MIT */
/*
 * signal.h: signals, their actions, sets and masks (the standard layer:
 * members of libminnow.a outside minnow.o), with glibc's x86-64 layouts:
 * sigset_t is glibc's 1024-bit set (128 bytes), struct sigaction is glibc's
 * (152 bytes) and siginfo_t is glibc's (128 bytes), so code written for
 * glibc reads the same fields at the same places.
 *
 * sigaction hands the kernel its own struct (handler, flags, restorer and a
 * 64-bit mask: only the first 64 bits of sa_mask count) and always adds
 * SA_RESTORER with minnow's restorer, a function that makes the
 * rt_sigreturn system call; a restorer the program sets is ignored, as in
 * glibc. The old action comes back with the kernel's flags (SA_RESTORER
 * included, as glibc shows them), its restorer, and its mask in the first
 * 64 bits of sa_mask; minnow clears the rest of sa_mask (glibc leaves it as
 * it was). sigprocmask, sigpending and sigsuspend pass the caller's set to
 * the kernel, which reads or writes its first 64 bits only. sigemptyset and
 * sigfillset clear the bits past the first 64, which glibc's leave as they
 * were, so that two equal sets are equal bytes.
 *
 * signal has BSD semantics, as glibc's: the handler is installed with
 * SA_RESTART and with the signal itself in its mask; it returns the old
 * handler, or SIG_ERR with errno EINVAL. raise sends the signal to the
 * calling thread as glibc does (gettid, getpid, then tgkill), so a handler
 * sees si_code SI_TKILL; kill is the system call (SI_USER).
 *
 * Signals 32 and 33 are kept out, as glibc's threads library keeps them for
 * itself: SIGRTMIN is 34 and SIGRTMAX 64, constants here (minnow has no
 * threads library that could move them; glibc's SIGRTMIN is a call of
 * __libc_current_sigrtmin() that gives 34), sigfillset leaves 32 and 33
 * out, sigaddset, sigdelset, sigaction and signal refuse them with EINVAL.
 * sigismember takes any number from 1 to 64.
 *
 * SA_ONSTACK is passed to the kernel, but minnow has no sigaltstack, so a
 * handler runs on the ordinary stack. pause and alarm are declared by
 * unistd.h, strsignal, sigabbrev_np and sigdescr_np by string.h, as in
 * glibc; strsignal and psignal give glibc's texts ("Real-time signal N"
 * counted from SIGRTMIN, "Unknown signal N"). sighandler_t is declared with
 * _GNU_SOURCE, as in glibc. minnow is single-threaded: pthread_sigmask is
 * sigprocmask returning the error number instead of setting errno.
 */
#ifndef MINNOW_SIGNAL_H
#define MINNOW_SIGNAL_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<signal.h>)
#define MINNOW_SIGNAL_H_FROM_HOST 1
#include_next <signal.h>
#endif
#endif
#endif

#ifndef MINNOW_SIGNAL_H_FROM_HOST

#include <sys/types.h>

#define SIGHUP 1
#define SIGINT 2
#define SIGQUIT 3
#define SIGILL 4
#define SIGTRAP 5
#define SIGABRT 6
#define SIGIOT SIGABRT
#define SIGBUS 7
#define SIGFPE 8
#define SIGKILL 9
#define SIGUSR1 10
#define SIGSEGV 11
#define SIGUSR2 12
#define SIGPIPE 13
#define SIGALRM 14
#define SIGTERM 15
#define SIGSTKFLT 16
#define SIGCHLD 17
#define SIGCLD SIGCHLD
#define SIGCONT 18
#define SIGSTOP 19
#define SIGTSTP 20
#define SIGTTIN 21
#define SIGTTOU 22
#define SIGURG 23
#define SIGXCPU 24
#define SIGXFSZ 25
#define SIGVTALRM 26
#define SIGPROF 27
#define SIGWINCH 28
#define SIGIO 29
#define SIGPOLL SIGIO
#define SIGPWR 30
#define SIGSYS 31
#define SIGRTMIN 34
#define SIGRTMAX 64
#define _NSIG 65
#define NSIG _NSIG

typedef void (*__sighandler_t)(int);
#ifdef _GNU_SOURCE
typedef __sighandler_t sighandler_t;
#endif

#define SIG_ERR ((__sighandler_t)-1)
#define SIG_DFL ((__sighandler_t)0)
#define SIG_IGN ((__sighandler_t)1)
#define SIG_HOLD ((__sighandler_t)2)

#define SIG_BLOCK 0
#define SIG_UNBLOCK 1
#define SIG_SETMASK 2

#define SA_NOCLDSTOP 1
#define SA_NOCLDWAIT 2
#define SA_SIGINFO 4
#define SA_ONSTACK 0x08000000
#define SA_RESTART 0x10000000
#define SA_INTERRUPT 0x20000000
#define SA_NODEFER 0x40000000
#define SA_RESETHAND 0x80000000
#define SA_NOMASK SA_NODEFER
#define SA_ONESHOT SA_RESETHAND
#define SA_STACK SA_ONSTACK

/* si_code: who sent the signal, or why the kernel did. */
#define SI_ASYNCNL (-60)
#define SI_DETHREAD (-7)
#define SI_TKILL (-6)
#define SI_SIGIO (-5)
#define SI_ASYNCIO (-4)
#define SI_MESGQ (-3)
#define SI_TIMER (-2)
#define SI_QUEUE (-1)
#define SI_USER 0
#define SI_KERNEL 0x80
#define ILL_ILLOPC 1
#define ILL_ILLOPN 2
#define ILL_ILLADR 3
#define ILL_ILLTRP 4
#define ILL_PRVOPC 5
#define ILL_PRVREG 6
#define ILL_COPROC 7
#define ILL_BADSTK 8
#define FPE_INTDIV 1
#define FPE_INTOVF 2
#define FPE_FLTDIV 3
#define FPE_FLTOVF 4
#define FPE_FLTUND 5
#define FPE_FLTRES 6
#define FPE_FLTINV 7
#define FPE_FLTSUB 8
#define SEGV_MAPERR 1
#define SEGV_ACCERR 2
#define BUS_ADRALN 1
#define BUS_ADRERR 2
#define BUS_OBJERR 3
#define TRAP_BRKPT 1
#define TRAP_TRACE 2
#define CLD_EXITED 1
#define CLD_KILLED 2
#define CLD_DUMPED 3
#define CLD_TRAPPED 4
#define CLD_STOPPED 5
#define CLD_CONTINUED 6
#define POLL_IN 1
#define POLL_OUT 2
#define POLL_MSG 3
#define POLL_ERR 4
#define POLL_PRI 5
#define POLL_HUP 6

typedef int sig_atomic_t;

/* glibc's 1024 bits; the kernel uses the first 64. */
typedef struct {
  unsigned long __val[1024 / (8 * sizeof(unsigned long))];
} sigset_t;

union sigval {
  int sival_int;
  void *sival_ptr;
};
typedef union sigval sigval_t;

/* glibc's siginfo_t: 128 bytes, the fields of each kind of signal in a
 * union, reached through the si_* names below. */
typedef struct {
  int si_signo;
  int si_errno;
  int si_code;
  int __pad0;
  union {
    int _pad[28];
    struct {
      pid_t si_pid;
      uid_t si_uid;
    } _kill;
    struct {
      int si_tid;
      int si_overrun;
      union sigval si_sigval;
    } _timer;
    struct {
      pid_t si_pid;
      uid_t si_uid;
      union sigval si_sigval;
    } _rt;
    struct {
      pid_t si_pid;
      uid_t si_uid;
      int si_status;
      long si_utime;
      long si_stime;
    } _sigchld;
    struct {
      void *si_addr;
      short si_addr_lsb;
      union {
        struct {
          void *_lower;
          void *_upper;
        } _addr_bnd;
        unsigned int _pkey;
      } _bounds;
    } _sigfault;
    struct {
      long si_band;
      int si_fd;
    } _sigpoll;
    struct {
      void *_call_addr;
      int _syscall;
      unsigned int _arch;
    } _sigsys;
  } _sifields;
} siginfo_t;

#define si_pid _sifields._kill.si_pid
#define si_uid _sifields._kill.si_uid
#define si_timerid _sifields._timer.si_tid
#define si_overrun _sifields._timer.si_overrun
#define si_status _sifields._sigchld.si_status
#define si_utime _sifields._sigchld.si_utime
#define si_stime _sifields._sigchld.si_stime
#define si_value _sifields._rt.si_sigval
#define si_int _sifields._rt.si_sigval.sival_int
#define si_ptr _sifields._rt.si_sigval.sival_ptr
#define si_addr _sifields._sigfault.si_addr
#define si_addr_lsb _sifields._sigfault.si_addr_lsb
#define si_lower _sifields._sigfault._bounds._addr_bnd._lower
#define si_upper _sifields._sigfault._bounds._addr_bnd._upper
#define si_pkey _sifields._sigfault._bounds._pkey
#define si_band _sifields._sigpoll.si_band
#define si_fd _sifields._sigpoll.si_fd
#define si_call_addr _sifields._sigsys._call_addr
#define si_syscall _sifields._sigsys._syscall
#define si_arch _sifields._sigsys._arch

/* glibc's struct sigaction: sa_handler and sa_sigaction share a place. */
struct sigaction {
  union {
    __sighandler_t sa_handler;
    void (*sa_sigaction)(int, siginfo_t *, void *);
  } __sigaction_handler;
  sigset_t sa_mask;
  int sa_flags;
  void (*sa_restorer)(void);
};
#define sa_handler __sigaction_handler.sa_handler
#define sa_sigaction __sigaction_handler.sa_sigaction

#ifdef __cplusplus
extern "C" {
#endif

int sigaction(int sig, const struct sigaction *__restrict action,
              struct sigaction *__restrict old);
__sighandler_t signal(int sig, __sighandler_t handler);
int raise(int sig);
int kill(pid_t pid, int sig);
int sigprocmask(int how, const sigset_t *__restrict set, sigset_t *__restrict old);
int pthread_sigmask(int how, const sigset_t *__restrict set, sigset_t *__restrict old);
int sigpending(sigset_t *set);
int sigsuspend(const sigset_t *mask);

int sigemptyset(sigset_t *set);
int sigfillset(sigset_t *set);
int sigaddset(sigset_t *set, int sig);
int sigdelset(sigset_t *set, int sig);
int sigismember(const sigset_t *set, int sig);

void psignal(int sig, const char *prefix);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_SIGNAL_H_FROM_HOST */

#endif /* MINNOW_SIGNAL_H */
