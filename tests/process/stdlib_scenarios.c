/* SPDX-License-Identifier: MIT */
/* stdlib.h and assert.h in a C program, one scenario per run (argv[1]):
 *   environment  getenv, setenv, unsetenv and putenv edit the environment
 *                the program was given; it then prints every entry
 *   atexit       handlers run last first after main returns, with one
 *                registered on the way
 *   quick_exit   _Exit ends the process at once: no handler runs
 *   assert       a false assertion after NDEBUG was turned on and off again
 *   abort        abort ends the process with SIGABRT
 *   system       system's results: the wait statuses of a few commands
 * Built on minnow and on glibc from this one source. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern char **environ; /* POSIX: declared by no header without _GNU_SOURCE */

#ifndef NDEBUG /* a Release build has it already */
#define NDEBUG
#endif
#include <assert.h>

static_assert(sizeof(int) == 4, "static_assert works at file scope in C11");

static int assert_off(int x) {
  assert(x == 12345); /* NDEBUG: not evaluated, never fails */
  return x;
}

#undef NDEBUG
#include <assert.h>

static void show(const char *name) {
  const char *value = getenv(name);
  printf("%s=%s\n", name, value != NULL ? value : "(none)");
}

static void environment(void) {
  show("KEEP");
  show("GONE");
  show("");
  show("KEEP=");
  printf("setenv NEW: %d\n", setenv("NEW", "fresh", 0));
  printf("setenv KEEP, no overwrite: %d\n", setenv("KEEP", "changed", 0));
  printf("setenv REPLACE, overwrite: %d\n", setenv("REPLACE", "replaced", 1));
  printf("setenv bad names: %d %d %d\n", setenv("", "x", 1), setenv("A=B", "x", 1), unsetenv("C=D"));
  printf("unsetenv GONE: %d\n", unsetenv("GONE"));
  printf("unsetenv ABSENT: %d\n", unsetenv("ABSENT"));
  static char own[] = "OWN=first";
  printf("putenv OWN: %d\n", putenv(own));
  memcpy(own + 4, "later", 6); /* putenv keeps the program's string */
  static char replacement[] = "KEEP=by putenv";
  printf("putenv KEEP: %d\n", putenv(replacement));
  static char removal[] = "REPLACE";
  printf("putenv without '=': %d\n", putenv(removal));
  for (int i = 0; i < 40; i++) { /* enough to outgrow any first table */
    char name[16], value[16];
    snprintf(name, sizeof name, "MANY%d", i);
    snprintf(value, sizeof value, "%d", i * i);
    setenv(name, value, 1);
  }
  for (int i = 0; i < 40; i += 2) {
    char name[16];
    snprintf(name, sizeof name, "MANY%d", i);
    unsetenv(name);
  }
  show("OWN");
  show("KEEP");
  show("MANY39");
  for (char **entry = environ; *entry != NULL; entry++) printf("entry: %s\n", *entry);
}

static void first(void) { puts("handler: first"); }
static void second(void) { puts("handler: second"); }
static void late(void) { puts("handler: registered while exiting"); }
static void third(void) {
  puts("handler: third");
  atexit(late);
}

__attribute__((destructor)) static void destructor(void) { puts("fini_array entry"); }

int main(int argc, char **argv) {
  const char *scenario = argc > 1 ? argv[1] : "";
  if (strcmp(scenario, "environment") == 0) {
    environment();
  } else if (strcmp(scenario, "atexit") == 0) {
    atexit(first);
    atexit(second);
    atexit(third);
    puts("main returns");
    return 4;
  } else if (strcmp(scenario, "quick_exit") == 0) {
    atexit(first);
    puts("before _Exit");
    fflush(stdout);
    _Exit(9);
  } else if (strcmp(scenario, "assert") == 0) {
    printf("assert with NDEBUG: %d\n", assert_off(argc));
    fflush(stdout);
    assert(argc == 12345);
    puts("not reached");
  } else if (strcmp(scenario, "abort") == 0) {
    fflush(stdout);
    fputs("about to abort\n", stderr);
    abort();
  } else if (strcmp(scenario, "system") == 0) {
    const char *commands[] = {"exit 3", "true", "exit 255", "kill -TERM $$", "echo from the shell: $KEEP"};
    fflush(stdout);
    for (int i = 0; i < 5; i++) {
      const int status = system(commands[i]);
      printf("system(\"%s\"): %d\n", commands[i], status);
      fflush(stdout);
    }
    printf("system(NULL): %d\n", system(NULL));
  }
  return 0;
}
