/* SPDX-License-Identifier: MIT */
/* Handles signals the classic ways: a flag set by a sigaction handler, a
 * signal() handler, a blocked signal left pending, and the default of
 * SIGPIPE turned off. */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* Sends signals to its own process and prints what the handlers recorded. The handlers do no more
   than store to two volatile sig_atomic_t flags, which main reads between the steps. The steps
   build on each other: the SIGUSR2 count carries on from the first delivery, and SIGUSR1 is later
   given a second handler. */
static volatile sig_atomic_t got_usr1;
static volatile sig_atomic_t got_usr2;

static void on_usr1(int signo) { got_usr1 = signo; }

static void on_usr2(int signo) {
  (void)signo;
  got_usr2++;
}

static void on_info(int signo, siginfo_t *info, void *context) {
  (void)context;
  /* The negative number tells this handler's result from the one on_usr1 stores. */
  if (info->si_signo == signo) got_usr1 = -signo;
}

int main(void) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = on_usr1;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGUSR1, &action, NULL) != 0) return 1;
  if (signal(SIGUSR2, on_usr2) == SIG_ERR) return 1;
  /* Without this the write to the pipe with no reader would end the process instead of returning
     -1. */
  signal(SIGPIPE, SIG_IGN);

  raise(SIGUSR1);
  kill(getpid(), SIGUSR2);
  printf("usr1 %d, usr2 %d\n", (int)got_usr1, (int)got_usr2);

  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGUSR2);
  sigprocmask(SIG_BLOCK, &block, &old);
  /* The signal is blocked, so it stays pending and the count is still 1. */
  raise(SIGUSR2);
  sigset_t pending;
  sigpending(&pending);
  printf("pending while blocked: %d, handled %d\n", sigismember(&pending, SIGUSR2),
         (int)got_usr2);
  /* Restoring the old mask delivers the pending signal before the call returns, so the count is 2
     on the next line. */
  sigprocmask(SIG_SETMASK, &old, NULL);
  printf("after unblocking: handled %d\n", (int)got_usr2);

  struct sigaction info_action;
  memset(&info_action, 0, sizeof info_action);
  info_action.sa_sigaction = on_info;
  info_action.sa_flags = SA_SIGINFO;
  sigfillset(&info_action.sa_mask);
  sigaction(SIGUSR1, &info_action, NULL);
  raise(SIGUSR1);
  printf("siginfo handler: %d\n", (int)got_usr1);

  int fds[2];
  if (pipe(fds) != 0) return 1;
  close(fds[0]);
  printf("write to a closed pipe: %zd\n", write(fds[1], "x", 1));
  close(fds[1]);
  return 0;
}
