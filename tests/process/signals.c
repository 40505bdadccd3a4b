/* SPDX-License-Identifier: MIT */
/* Signals in a program of their own: built on minnow (as users build
 * programs) and on glibc, it prints one line per finding, and the two
 * libraries must print the same lines (signals_test.cpp compares them and
 * looks at minnow's system calls). Process ids differ from run to run, so
 * they are printed only as comparisons.
 *
 * fork, pipe, wait4, getppid, getuid and the child's exit are made here as
 * raw system calls, the same on both libraries: the child only sends
 * signals, reads /proc and writes to pipes. */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "../support/report_channel.h"

/* A system call with two arguments; the third and fourth are 0. */
static long raw(long number, long a, long b) {
  long result;
  /* The kernel takes a fourth argument in r10, which has no constraint letter of its own, hence
     the register variable. The syscall instruction overwrites rcx and r11. A failure comes back as
     -errno in the result and leaves errno alone. */
  register long r10 __asm__("r10") = 0;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(0L), "r"(r10)
                   : "rcx", "r11", "memory");
  return result;
}
static long raw_fork(void) { return raw(57, 0, 0); }
/* The zeros raw passes as third and fourth arguments mean no options and no rusage, so this blocks
   until the child ends. */
static long raw_wait(long pid, int *status) { return raw(61, pid, (long)status); }
static long raw_pipe(int ends[2]) { return raw(22, (long)ends, 0); }
static long raw_getppid(void) { return raw(110, 0, 0); }
static long raw_getuid(void) { return raw(102, 0, 0); }
/* Ends the whole process at once, with no atexit handlers and no stdio flush. The parent uses it
   too, with 96, 97 and 98 telling a failed pipe, marker and printed line apart. */
static void child_exit(int status) {
  for (;;) raw(231, status, 0);
}

/* A child that sends sig to this process and ends; waited for. Returns the
 * child's id and its wait status in status. */
static long signal_from_child(int sig, int *status) {
  const long child = raw_fork();
  if (child == 0) {
    raw(62, raw_getppid(), sig);
    child_exit(0);
  }
  /* The child's signal can cut this wait when its handler lacks SA_RESTART, so the wait is made
     again. The child sends before it exits, so an unblocked signal has been handled by the time
     this function returns. */
  while (raw_wait(child, status) == -EINTR) {
  }
  return child;
}

/* Declared apart from its definition because GCC takes no attribute after the declarator of a
   function definition. */
static void say(const char *format, ...) __attribute__((format(printf, 1, 2)));
static void say(const char *format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  const int n = vsnprintf(line, sizeof line, format, args);
  va_end(args);
  /* Written straight to the descriptor, so a fork finds no buffered text to duplicate. n is the
     full formatted length, so a piece must stay under 256 bytes. */
  if (n > 0 && write(1, line, (size_t)n) != n) child_exit(98);
}

/* A marker on the report channel: the tracer records where each scenario
 * starts among minnow's system calls. */
static void mark(long scenario) {
  if (write(REPORT_CHANNEL_DESCRIPTOR, &scenario, sizeof scenario) != (long)sizeof scenario)
    child_exit(97);
}

static void pause_briefly(void) {
  const struct timespec ms = {0, 1000000};
  nanosleep(&ms, NULL);
}

/* Waits (in a child) until the parent sleeps in a system call: its state in
 * /proc is S. */
static void wait_for_parent_to_block(long parent) {
  char path[64], text[512];
  snprintf(path, sizeof path, "/proc/%ld/stat", parent);
  /* With 1 ms between tries this gives up after 20 seconds or a little more, and the caller then
     goes on as if the parent slept. */
  for (int tries = 0; tries < 20000; tries++) {
    const int fd = open(path, O_RDONLY);
    const long n = fd >= 0 ? read(fd, text, sizeof text - 1) : -1;
    if (fd >= 0) close(fd);
    if (n > 0) {
      text[n] = 0;
      /* The state letter follows the command name, which stands in parentheses and may itself hold
         spaces or parentheses, so the search is for the last one. */
      const char *end = strrchr(text, ')');
      if (end != NULL && end[1] == ' ' && end[2] == 'S') return;
    }
    pause_briefly();
  }
}

/* What the handlers saw. */
static volatile sig_atomic_t caught, last_signal, blocked_inside, other_blocked_inside;
/* The descriptor on_signal writes a byte to, or -1 for no byte. */
static volatile int go_fd = -1;
static siginfo_t seen;

static void note_mask(int sig) {
  /* Called inside a handler, so it sees the mask the kernel put in place for it: sa_mask, plus the
     signal itself unless SA_NODEFER is set. A null new set makes the call a plain query.
     signals_test.cpp expects this call between tgkill and rt_sigreturn. */
  sigset_t now;
  sigprocmask(SIG_BLOCK, NULL, &now);
  blocked_inside = sigismember(&now, sig);
  other_blocked_inside = sigismember(&now, sig == SIGUSR1 ? SIGUSR2 : SIGUSR1);
}

static void on_signal(int sig) {
  caught++;
  last_signal = sig;
  note_mask(sig);
  /* The byte releases the child waiting in read_interrupted. A failed write spoils caught, so that
     it shows in the printed line. */
  if (go_fd >= 0 && write(go_fd, "g", 1) != 1) caught = -1000;
}

static void on_info(int sig, siginfo_t *info, void *context) {
  (void)context;
  caught++;
  last_signal = sig;
  /* Copied whole because info points into the signal frame, which is gone once the handler
     returns. */
  seen = *info;
}

static void other_handler(int sig) { (void)sig; }

/* An also_blocked of 0 adds nothing to the mask. flags is unsigned because SA_RESETHAND is the top
   bit of 32 and does not fit a positive int. */
static int catch_with(int sig, void (*handler)(int), unsigned flags, int also_blocked) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  if (also_blocked != 0) sigaddset(&action.sa_mask, also_blocked);
  action.sa_flags = (int)flags;
  return sigaction(sig, &action, NULL);
}

static int catch_info(int sig, int flags) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_sigaction = on_info;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | flags;
  return sigaction(sig, &action, NULL);
}

/* The bits of signals 1 to 64 in a set, as one number. */
static unsigned long bits_of(const sigset_t *set) {
  /* Signal n is bit n - 1, so SIGUSR1 (10) gives 0x200. A result of -1 from sigismember counts as
     not in the set. */
  unsigned long bits = 0;
  for (int sig = 1; sig <= 64; sig++)
    if (sigismember(set, sig) == 1) bits |= 1UL << (sig - 1);
  return bits;
}

static void handler_runs_and_returns(void) {
  mark(1);
  void (*old)(int) = signal(SIGUSR1, on_signal);
  say("signal: old handler is SIG_DFL %d\n", old == SIG_DFL);
  caught = 0;
  const int raised = raise(SIGUSR1);
  say("raise: result %d caught %d signal %d blocked inside %d\n", raised, caught, last_signal,
      blocked_inside);
  int status = -1;
  /* caught is not reset after raise, so this second delivery makes it 2. */
  signal_from_child(SIGUSR1, &status);
  say("kill from a child: caught %d status %d\n", caught, status);
  errno = 0;
  const int bad = raise(99);
  say("raise(99): %d errno %d\n", bad, errno);
}

static void siginfo_fields(void) {
  mark(2);
  say("sigaction SA_SIGINFO: %d\n", catch_info(SIGUSR2, 0));
  /* Cleared before each delivery, so that fields left from an earlier signal cannot pass for new
     ones. */
  memset(&seen, 0, sizeof seen);
  raise(SIGUSR2);
  say("raise: si_signo %d si_code %d si_errno %d from self %d\n", seen.si_signo, seen.si_code,
      seen.si_errno, seen.si_pid == getpid());
  say("raise: si_uid is getuid %d\n", (long)seen.si_uid == raw_getuid());
  memset(&seen, 0, sizeof seen);
  kill(getpid(), SIGUSR2);
  say("kill self: si_signo %d si_code %d from self %d\n", seen.si_signo, seen.si_code,
      seen.si_pid == getpid());
  memset(&seen, 0, sizeof seen);
  int status;
  const long child = signal_from_child(SIGUSR2, &status);
  say("kill from a child: si_signo %d si_code %d from the child %d\n", seen.si_signo,
      seen.si_code, seen.si_pid == child);
  memset(&seen, 0, sizeof seen);
  /* The child's exit is itself the signal here: its status 7 must arrive in si_status. */
  catch_info(SIGCHLD, SA_RESTART);
  const long exiting = raw_fork();
  if (exiting == 0) child_exit(7);
  while (raw_wait(exiting, &status) == -EINTR) {
  }
  say("SIGCHLD: si_signo %d si_code %d si_status %d from the child %d\n", seen.si_signo,
      seen.si_code, seen.si_status, seen.si_pid == exiting);
  /* Later scenarios fork too, and on_info would add their children's exits to caught. */
  signal(SIGCHLD, SIG_DFL);
}

/* A child waits for the parent to block in read, sends SIGUSR1, waits for
 * the handler's byte on the go pipe, then writes "data". */
static void read_interrupted(unsigned flags, const char *name) {
  int data[2], go[2];
  if (raw_pipe(data) != 0 || raw_pipe(go) != 0) child_exit(96);
  catch_with(SIGUSR1, on_signal, flags, 0);
  caught = 0;
  /* Set before the fork, and so before any signal the child can send. */
  go_fd = go[1];
  const long parent = getpid();
  const long child = raw_fork();
  if (child == 0) {
    char byte;
    wait_for_parent_to_block(parent);
    raw(62, parent, SIGUSR1);
    /* The data waits for the handler's byte, so the pipe is still empty when the read is cut. Were
       it written earlier, the first read could return it without being interrupted. */
    if (read(go[0], &byte, 1) != 1 || write(data[1], "data", 4) != 4) child_exit(1);
    child_exit(0);
  }
  char buffer[8] = {0};
  errno = 0;
  long got = read(data[0], buffer, sizeof buffer);
  long error = errno;
  /* minnow's read (the core's) hands back the kernel's -errno unchanged. */
  if (got < -1) {
    /* A return of -4 becomes got -1 with error 4, the form glibc's read gives. */
    error = -got;
    got = -1;
  }
  say("%s: read %ld errno %ld caught %d", name, got, error, caught);
  /* A restarted read already took the four bytes and this prints 0. After EINTR the data is still
     to come, and this read waits for it. The buffer starts as zeros and is longer than the data,
     so it prints as a string. */
  const long again = got < 0 ? read(data[0], buffer, sizeof buffer) : 0;
  say(" then %ld \"%s\"\n", again, buffer);
  /* Reset before the pipes are closed, or a later on_signal would write to a closed or reused
     descriptor. */
  go_fd = -1;
  int status;
  while (raw_wait(child, &status) == -EINTR) {
  }
  close(data[0]);
  close(data[1]);
  close(go[0]);
  close(go[1]);
}

static void restart(void) {
  mark(3);
  read_interrupted(SA_RESTART, "SA_RESTART");
  mark(4);
  read_interrupted(0, "no SA_RESTART");
}

static void blocked_then_pending(void) {
  mark(5);
  sigset_t usr1, now, pending;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  catch_with(SIGUSR1, on_signal, 0, 0);
  caught = 0;
  say("block: %d", sigprocmask(SIG_BLOCK, &usr1, NULL));
  /* With a null set nothing changes, whatever the first argument; the current mask is just read
     into now. */
  sigprocmask(SIG_SETMASK, NULL, &now);
  raise(SIGUSR1);
  sigemptyset(&pending);
  const int listed = sigpending(&pending);
  say(" mask %#lx caught %d sigpending %d pending %#lx\n", bits_of(&now), caught, listed,
      bits_of(&pending));
  /* The pending signal is delivered before sigprocmask returns, so the next line prints caught 1,
     while now holds the earlier mask, 0x200. The line is printed in two pieces because the
     arguments of one call are evaluated in no fixed order, and now must be filled before it is
     read. */
  say("unblock: %d", sigprocmask(SIG_UNBLOCK, &usr1, &now));
  sigemptyset(&pending);
  sigpending(&pending);
  say(" old mask %#lx caught %d pending %#lx\n", bits_of(&now), caught, bits_of(&pending));
}

static void suspend(void) {
  mark(6);
  sigset_t usr1, empty, now;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  sigemptyset(&empty);
  catch_with(SIGUSR1, on_signal, 0, 0);
  caught = 0;
  /* Blocked before the child sends, so the signal stays pending until sigsuspend opens the mask.
     Unblocked, it would be handled during the wait and sigsuspend would sleep with nothing to wake
     it. */
  sigprocmask(SIG_BLOCK, &usr1, NULL);
  int status;
  signal_from_child(SIGUSR1, &status);
  say("before sigsuspend: caught %d\n", caught);
  errno = 0;
  const long result = sigsuspend(&empty);
  /* Saved at once, before the calls below can change errno. */
  const long error = errno;
  sigprocmask(SIG_SETMASK, NULL, &now);
  say("sigsuspend: %ld errno %ld caught %d mask after %#lx\n", result, error, caught, bits_of(&now));
  sigprocmask(SIG_UNBLOCK, &usr1, NULL);
}

static void action_flags(void) {
  mark(7);
  struct sigaction old;
  caught = 0;
  /* SA_RESETHAND does not imply SA_NODEFER, so the signal is still blocked in its handler, and
     SIGUSR1 is blocked through sa_mask. */
  catch_with(SIGUSR2, on_signal, SA_RESETHAND, SIGUSR1);
  raise(SIGUSR2);
  sigaction(SIGUSR2, NULL, &old);
  say("SA_RESETHAND: caught %d blocked inside %d other blocked inside %d then SIG_DFL %d\n",
      caught, blocked_inside, other_blocked_inside, old.sa_handler == SIG_DFL);
  /* caught runs on from the case above and reaches 2. */
  catch_with(SIGUSR2, on_signal, SA_NODEFER, 0);
  raise(SIGUSR2);
  say("SA_NODEFER: caught %d blocked inside %d other blocked inside %d\n", caught,
      blocked_inside, other_blocked_inside);
  signal(SIGUSR2, SIG_DFL);

  /* SA_NOCLDWAIT: the child is reaped without a wait; wait4 finds none. */
  struct sigaction no_wait;
  memset(&no_wait, 0, sizeof no_wait);
  no_wait.sa_handler = SIG_DFL;
  sigemptyset(&no_wait.sa_mask);
  no_wait.sa_flags = SA_NOCLDWAIT | SA_NOCLDSTOP;
  sigaction(SIGCHLD, &no_wait, NULL);
  const long child = raw_fork();
  if (child == 0) child_exit(3);
  int status = -1;
  long waited;
  /* Waits until the child is gone and then returns -10 (ECHILD), as no zombie is left to collect. */
  do waited = raw_wait(child, &status);
  while (waited == -EINTR);
  say("SA_NOCLDWAIT: wait4 %ld\n", waited);
  no_wait.sa_flags = 0;
  sigaction(SIGCHLD, &no_wait, NULL);
}

static void alarm_and_pause(void) {
  mark(8);
  catch_with(SIGALRM, on_signal, 0, 0);
  caught = 0;
  /* Cleared so that the 14 printed below can come from this alarm alone. */
  last_signal = 0;
  /* alarm returns the seconds left on an earlier alarm, here 0. The alarm(0) below also gives 0,
     since this one has fired by then. */
  const long first = alarm(1);
  errno = 0;
  const long paused = pause();
  const long error = errno;
  say("alarm %ld pause %ld errno %ld caught %d", first, paused, error, caught);
  say(" signal %d alarm(0) %u\n", last_signal, alarm(0));
}

static void signal_returns_old_handler(void) {
  mark(9);
  /* Each call returns the handler set by the one before, so the calls form a chain and stand in
     separate statements to keep their order. */
  say("signal: %d", signal(SIGUSR1, on_signal) != SIG_ERR);
  say(" %d", signal(SIGUSR1, other_handler) == on_signal);
  say(" %d", signal(SIGUSR1, SIG_IGN) == other_handler);
  say(" %d", signal(SIGUSR1, SIG_DFL) == SIG_IGN);
  say(" %d\n", signal(SIGUSR1, SIG_DFL) == SIG_DFL);
  /* 0, -1 and 65 lie outside 1 to 64, SIGKILL and SIGSTOP cannot be caught, and 32 and 33 are kept
     by the C library below SIGRTMIN. */
  const int refused[] = {0, -1, SIGKILL, SIGSTOP, 32, 33, 65};
  for (unsigned i = 0; i < sizeof refused / sizeof refused[0]; i++) {
    errno = 0;
    const int is_error = signal(refused[i], on_signal) == SIG_ERR;
    say("signal(%d): SIG_ERR %d errno %d\n", refused[i], is_error, errno);
  }
  errno = 0;
  const int is_error = signal(SIGUSR1, SIG_ERR) == SIG_ERR;
  say("signal(SIGUSR1, SIG_ERR): SIG_ERR %d errno %d\n", is_error, errno);

  struct sigaction old;
  signal(SIGUSR1, on_signal);
  sigaction(SIGUSR1, NULL, &old);
  say("after signal: handler %d flags %#x mask %#lx restorer set %d\n",
      old.sa_handler == on_signal, (unsigned)old.sa_flags, bits_of(&old.sa_mask),
      old.sa_restorer != NULL);
  signal(SIGUSR1, SIG_DFL);
}

static void action_read_back(void) {
  mark(10);
  static const unsigned flag_sets[] = {0, SA_RESTART, SA_SIGINFO | SA_NODEFER, SA_RESETHAND | SA_ONSTACK,
                                  SA_SIGINFO | SA_RESTART | SA_NODEFER | SA_RESETHAND | SA_ONSTACK |
                                      SA_NOCLDSTOP | SA_NOCLDWAIT};
  /* Row i goes with flag_sets[i], so the two tables must grow together. A 0 ends a row of fewer
     than four signals. Row 2 holds signals 34, 64 and 1 and reads back as 0x8000000200000001; in
     row 3 the kernel drops SIGKILL and SIGSTOP, which leaves 0x200. */
  const int masks[][4] = {{0}, {SIGINT, SIGTERM}, {SIGRTMIN, SIGRTMAX, SIGHUP},
                                 {SIGKILL, SIGSTOP, SIGUSR1}, {SIGSEGV}};
  for (unsigned i = 0; i < sizeof flag_sets / sizeof flag_sets[0]; i++) {
    struct sigaction action, old;
    memset(&action, 0, sizeof action);
    /* Filled with ones so that a field sigaction leaves unwritten shows up in the printed line. */
    memset(&old, 0xff, sizeof old);
    /* The two handler members share storage in a union, and SA_SIGINFO tells which one counts,
       here and in the comparison below. */
    if ((flag_sets[i] & SA_SIGINFO) != 0) {
      action.sa_sigaction = on_info;
    } else {
      action.sa_handler = on_signal;
    }
    sigemptyset(&action.sa_mask);
    for (int k = 0; k < 4 && masks[i][k] != 0; k++) sigaddset(&action.sa_mask, masks[i][k]);
    action.sa_flags = (int)flag_sets[i];
    const int set = sigaction(SIGUSR2, &action, NULL);
    const int got = sigaction(SIGUSR2, NULL, &old);
    const int same_handler = (flag_sets[i] & SA_SIGINFO) != 0 ? old.sa_sigaction == on_info
                                                               : old.sa_handler == on_signal;
    say("read back %d %d: ", set, got);
    say("flags %#x mask %#lx same handler %d restorer set %d\n", (unsigned)old.sa_flags,
        bits_of(&old.sa_mask), same_handler, old.sa_restorer != NULL);
  }
  signal(SIGUSR2, SIG_DFL);
  const int refused[] = {0, 32, 33, 65, SIGKILL};
  for (unsigned i = 0; i < sizeof refused / sizeof refused[0]; i++) {
    struct sigaction old, ignore;
    memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    errno = 0;
    const int result = sigaction(refused[i], &ignore, &old);
    say("sigaction(%d): %d errno %d\n", refused[i], result, errno);
  }
}

static void sets(void) {
  mark(11);
  sigset_t set;
  sigfillset(&set);
  say("sigfillset %#lx\n", bits_of(&set));
  sigemptyset(&set);
  say("sigemptyset %#lx\n", bits_of(&set));
  /* Values on both sides of each limit: the valid range, the two reserved signals and the 64 bits
     of the set. */
  const int numbers[] = {-1, 0, 1, 9, 31, 32, 33, 34, 63, 64, 65, 1024};
  for (unsigned i = 0; i < sizeof numbers / sizeof numbers[0]; i++) {
    /* Pairs of return value and errno for add, test and delete. For 32 the add and delete give
       -1/22 but the test gives 0/0; for 65 all three give -1/22. */
    long results[6];
    errno = 0;
    results[0] = sigaddset(&set, numbers[i]);
    results[1] = errno;
    errno = 0;
    results[2] = sigismember(&set, numbers[i]);
    results[3] = errno;
    errno = 0;
    results[4] = sigdelset(&set, numbers[i]);
    results[5] = errno;
    say("%d: sigaddset %ld/%ld", numbers[i], results[0], results[1]);
    say(" sigismember %ld/%ld sigdelset %ld/%ld", results[2], results[3], results[4], results[5]);
    say(" then member %d\n", sigismember(&set, numbers[i]));
  }
}

static void texts(void) {
  mark(12);
  /* Runs past both ends of the valid numbers, so the texts for unknown signals are compared too. */
  for (int sig = -1; sig <= 66; sig++) {
    errno = 0;
    const char *text = strsignal(sig);
    say("%d %s errno %d\n", sig, text, errno);
  }
  psignal(SIGINT, "prefix");
  /* An empty or null prefix drops the colon as well, leaving the signal's text alone. psignal
     writes to stderr, which the test compares apart from stdout. */
  psignal(SIGSEGV, "");
  psignal(SIGRTMIN, NULL);
  psignal(99, "high");
  say("SIGRTMIN %d SIGRTMAX %d NSIG %d\n", SIGRTMIN, SIGRTMAX, NSIG);
}

/* The order of the calls is part of the test: scenario(n) in signals_test.cpp looks a scenario up
   by its place among the marks. */
int main(void) {
  handler_runs_and_returns();
  siginfo_fields();
  restart();
  blocked_then_pending();
  suspend();
  action_flags();
  alarm_and_pause();
  signal_returns_old_handler();
  action_read_back();
  sets();
  texts();
  /* Closes the twelfth scenario and brings the reports to the 13 the test expects. */
  mark(13);
  return 0;
}
