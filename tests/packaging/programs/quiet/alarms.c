/* SPDX-License-Identifier: MIT */
/* A watchdog built on SIGALRM: handlers set up with designated
 * initialisers, alarm and pause, sleep and usleep, signal names from
 * strsignal and psignal, GNU's strerror_r, the environment through
 * environ, and tables of pointers to library functions. */
#define _GNU_SOURCE
#include <ctype.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Runs one alarm through a handler and then a series of checks on signal names, error text, the
   environment and function pointers. The handler shares only the alarm counter with main. It must
   be installed before the first alarm is set, since the default action of SIGALRM ends the
   process. */
extern char **environ;

/* volatile sig_atomic_t lets the handler update the counter and main read the current value after
   pause. */
static volatile sig_atomic_t alarms;

static void on_alarm(int signo) { alarms += signo == SIGALRM; }

struct class_test {
  const char *name;
  int (*test)(int);
};

static const struct class_test classes[] = {
    {"alpha", isalpha}, {"digit", isdigit}, {"space", isspace}, {"punct", ispunct}, {"upper", isupper},
};

int main(void) {
  struct sigaction action = {.sa_handler = on_alarm, .sa_flags = 0};
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGALRM, &action, NULL) != 0) return 1;
  const sighandler_t previous = signal(SIGUSR1, SIG_IGN);
  printf("SIGUSR1 was %s\n", previous == SIG_DFL ? "at its default" : "handled");

  alarm(1);
  /* A process has one alarm timer: this call replaces the first and returns its remaining seconds.
     Only one SIGALRM therefore arrives. */
  const unsigned left = alarm(1);
  /* Returns only after a signal handler has run, so the counter is already updated when it is
     printed. */
  pause();
  printf("alarms %d, %u second%s left of the first\n", (int)alarms, left, left == 1 ? "" : "s");
  usleep(1000);
  printf("sleep(0) left %u\n", sleep(0));
  printf("%s / %s\n", strsignal(SIGALRM), strsignal(SIGSEGV));
  psignal(SIGTERM, "would stop with");

  char buffer[64];
  /* GNU's version returns the text and may leave buffer untouched, so the returned pointer is the
     one to print. */
  const char *text = strerror_r(ENOENT, buffer, sizeof buffer);
  printf("ENOENT: %s\n", text);

  size_t variables = 0, paths = 0;
  for (char **e = environ; *e; e++) {
    variables++;
    paths += strncmp(*e, "PATH=", 5) == 0;
  }
  printf("environment: %s, PATH %s\n", variables > 0 ? "not empty" : "empty", paths ? "set" : "unset");

  const char sample[] = "Hi, 2 of you!";
  for (size_t i = 0; i < sizeof classes / sizeof classes[0]; i++) {
    int count = 0;
    /* The cast keeps the argument in the range the ctype functions accept. They return any nonzero
       value for a match, so != 0 turns it into 1; "alpha" counts 7 letters here. */
    for (const char *p = sample; *p; p++) count += classes[i].test((unsigned char)*p) != 0;
    printf("%s %d%s", classes[i].name, count, i + 1 < sizeof classes / sizeof classes[0] ? ", " : "\n");
  }
  int (*const formatters[])(char *, size_t, const char *, ...) = {snprintf};
  int (*const printer)(const char *, ...) = printf;
  formatters[0](buffer, sizeof buffer, "%s=%d", "answer", 42);
  printer("through pointers: %s\n", buffer);
  return EXIT_SUCCESS;
}
