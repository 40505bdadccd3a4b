/* SPDX-License-Identifier: MIT */
/* Reads its settings from the environment with defaults: getenv, setenv,
 * unsetenv and numbers parsed from the values. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Looks a number up in the environment and falls back when the variable is unset or empty or has
   text after the number; main prepares one variable for each outcome. */
static long setting(const char *name, long fallback) {
  const char *value = getenv(name);
  if (!value || !*value) return fallback;
  char *end;
  long n = strtol(value, &end, 10);
  /* For "soon" strtol converts nothing and end stays on the 's', so the timeout is 30. */
  return *end ? fallback : n;
}

int main(void) {
  setenv("QUIET_WORKERS", "6", 1);
  /* With overwrite 0 the existing 6 stays. */
  setenv("QUIET_WORKERS", "9", 0);
  setenv("QUIET_TIMEOUT", "soon", 1);
  unsetenv("QUIET_RETRIES");
  printf("workers %ld, timeout %ld, retries %ld\n", setting("QUIET_WORKERS", 1),
         setting("QUIET_TIMEOUT", 30), setting("QUIET_RETRIES", 3));
  const char *home = getenv("HOME");
  const char *shell = getenv("QUIET_SHELL_THAT_IS_NOT_SET");
  printf("home %s, shell %s\n", home && strlen(home) > 0 ? "set" : "unset", shell ? shell : "(none)");
  char buffer[32];
  strcpy(buffer, "QUIET_MODE=fast");
  /* putenv keeps the array itself, not a copy, so buffer must outlive the lookup. */
  if (putenv(buffer) != 0) return 1;
  printf("mode %s\n", getenv("QUIET_MODE"));
  return 0;
}
