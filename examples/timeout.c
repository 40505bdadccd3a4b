/* SPDX-License-Identifier: MIT */
/* timeout: runs a command and signals it if it is still running after a
 * given time, as coreutils' timeout does.
 *
 *   timeout [-s SIGNAL] [-k DURATION] DURATION COMMAND [ARG]...
 *
 * A duration is a whole number with an optional unit: s (seconds, the
 * default), m (minutes), h (hours) or d (days); 0 runs the command with no
 * time limit. SIGNAL is a name (TERM, SIGKILL, ...) or a number; TERM by
 * default. -k sends KILL that long after the first signal if the command
 * still runs.
 *
 * The exit status is the command's own, or 124 if the time ran out, 125 if
 * timeout itself failed, 126 if the command could not be run and 127 if it
 * was not found. A command ended by a signal of its own ends timeout with
 * the same signal.
 *
 * Where coreutils' timeout does more: durations with a fraction (minnow's
 * timer is alarm, in whole seconds), and the long options (--foreground,
 * --preserve-status, --verbose, --signal=, --kill-after=, --help).
 *
 * The command runs in timeout's own process group, and the signal goes to
 * the whole group, so that the command's own children are signalled too. */
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

enum { TIMED_OUT = 124, FAILED = 125, CANNOT_RUN = 126, NOT_FOUND = 127 };

static volatile sig_atomic_t timed_out;
static volatile pid_t child;
static int term_signal = SIGTERM;
static unsigned kill_after;

static const struct {
  const char *name;
  int number;
} signal_names[] = {
    {"HUP", SIGHUP},   {"INT", SIGINT},   {"QUIT", SIGQUIT}, {"KILL", SIGKILL}, {"USR1", SIGUSR1},
    {"USR2", SIGUSR2}, {"PIPE", SIGPIPE}, {"ALRM", SIGALRM}, {"TERM", SIGTERM}, {"CONT", SIGCONT},
    {"STOP", SIGSTOP}, {"TSTP", SIGTSTP}, {"CHLD", SIGCHLD}, {"ABRT", SIGABRT}, {"SEGV", SIGSEGV},
};

/* "timeout: " and the pieces of a message, on standard error. Plain fputs
 * keeps the formatter (and its floating-point half) out of the program. */
static void say(const char *a, const char *b, const char *c, const char *d) {
  fputs("timeout: ", stderr);
  fputs(a, stderr);
  fputs(b, stderr);
  fputs(c, stderr);
  fputs(d, stderr);
  fputc('\n', stderr);
}

static void usage(void) {
  fputs("Try 'timeout --help' for more information.\n", stderr);
  exit(FAILED);
}

/* A whole number of seconds, with an optional unit s, m, h or d. */
static int parse_duration(const char *text, unsigned *seconds) {
  static const struct {
    char unit;
    unsigned long scale;
  } units[] = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
  char *end;
  errno = 0;
  unsigned long n = strtoul(text, &end, 10);
  if (end == text || text[0] == '-' || errno != 0) return -1;
  if (*end != '\0') {
    unsigned long scale = 0;
    for (size_t i = 0; i < sizeof units / sizeof units[0]; i++)
      if (*end == units[i].unit) scale = units[i].scale;
    if (scale == 0 || end[1] != '\0') return -1;
    n = n > ULONG_MAX / scale ? ULONG_MAX : n * scale;
  }
  *seconds = n > UINT_MAX ? UINT_MAX : (unsigned)n;
  return 0;
}

static int parse_signal(const char *text) {
  if (text[0] >= '0' && text[0] <= '9') {
    char *end;
    long n = strtol(text, &end, 10);
    return *end == '\0' && n < 65 ? (int)n : -1;
  }
  if (strncmp(text, "SIG", 3) == 0) text += 3;
  for (size_t i = 0; i < sizeof signal_names / sizeof signal_names[0]; i++)
    if (strcmp(text, signal_names[i].name) == 0) return signal_names[i].number;
  return -1;
}

/* Sends sig to the group, which includes timeout itself: timeout ignores
 * that copy. */
static void signal_group(int sig) {
  signal(sig, SIG_IGN);
  kill(0, sig);
}

/* The alarm, or a signal that ends timeout: passed on to the command. */
static void on_signal(int sig) {
  if (sig == SIGALRM) {
    timed_out = 1;
    sig = term_signal;
  }
  if (child == 0) _exit(128 + sig);
  if (kill_after != 0) {
    alarm(kill_after);
    term_signal = SIGKILL;
    kill_after = 0;
  }
  kill(child, sig);
  signal_group(sig);
  if (sig != SIGKILL && sig != SIGCONT) {
    kill(child, SIGCONT);
    signal_group(SIGCONT);
  }
}

static void on_child(int sig) { (void)sig; }

int main(int argc, char **argv) {
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; i++) {
    const char *option = argv[i];
    if (strcmp(option, "--") == 0) {
      i++;
      break;
    }
    if ((strcmp(option, "-s") != 0 && strcmp(option, "-k") != 0) || i + 1 >= argc) {
      const char letter[2] = {option[1], '\0'};
      say("invalid option -- '", letter, "'", "");
      usage();
    }
    const char *value = argv[++i];
    if (option[1] == 's' && (term_signal = parse_signal(value)) < 0) {
      say("'", value, "': invalid signal", "");
      usage();
    }
    if (option[1] == 'k' && parse_duration(value, &kill_after) != 0) {
      say("invalid time interval '", value, "'", "");
      usage();
    }
  }
  if (argc - i < 2) usage();
  unsigned seconds;
  if (parse_duration(argv[i], &seconds) != 0) {
    say("invalid time interval '", argv[i], "'", "");
    usage();
  }
  char **command = argv + i + 1;

  setpgid(0, 0);
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  const int ending[] = {SIGALRM, SIGINT, SIGQUIT, SIGHUP, SIGTERM, term_signal};
  for (size_t k = 0; k < sizeof ending / sizeof ending[0]; k++) sigaction(ending[k], &action, NULL);
  action.sa_handler = on_child;
  sigaction(SIGCHLD, &action, NULL);
  signal(SIGTTIN, SIG_IGN);
  signal(SIGTTOU, SIG_IGN);

  /* The handled signals stay blocked except inside sigsuspend, so none
   * slips in between the check of the child and the wait. */
  sigset_t blocked, original, waiting;
  sigemptyset(&blocked);
  for (size_t k = 0; k < sizeof ending / sizeof ending[0]; k++) sigaddset(&blocked, ending[k]);
  sigaddset(&blocked, SIGCHLD);
  sigprocmask(SIG_BLOCK, &blocked, &original);
  waiting = original;
  for (size_t k = 0; k < sizeof ending / sizeof ending[0]; k++) sigdelset(&waiting, ending[k]);
  sigdelset(&waiting, SIGCHLD);

  const pid_t pid = fork();
  if (pid < 0) {
    say("fork system call failed: ", strerror(errno), "", "");
    return FAILED;
  }
  if (pid == 0) {
    sigprocmask(SIG_SETMASK, &original, NULL);
    signal(SIGTTIN, SIG_DFL);
    signal(SIGTTOU, SIG_DFL);
    execvp(command[0], command);
    const int status = errno == ENOENT ? NOT_FOUND : CANNOT_RUN;
    say("failed to run command '", command[0], "': ", strerror(errno));
    return status;
  }
  child = pid;
  alarm(seconds);

  int status;
  pid_t waited;
  while ((waited = waitpid(pid, &status, WNOHANG)) == 0) sigsuspend(&waiting);
  if (waited < 0) {
    say("error waiting for command: ", strerror(errno), "", "");
    return FAILED;
  }
  if (WIFEXITED(status)) {
    status = WEXITSTATUS(status);
  } else {
    const int sig = WTERMSIG(status);
    if (WCOREDUMP(status)) say("the monitored command dumped core", "", "", "");
    if (!timed_out) {
      /* End as the command ended. */
      signal(sig, SIG_DFL);
      sigset_t just;
      sigemptyset(&just);
      sigaddset(&just, sig);
      sigprocmask(SIG_UNBLOCK, &just, NULL);
      raise(sig);
    }
    if (timed_out && sig == SIGKILL) return 128 + sig;
    status = 128 + sig;
  }
  return timed_out ? TIMED_OUT : status;
}
