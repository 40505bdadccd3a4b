/* SPDX-License-Identifier: MIT */
/* Starts worker processes with fork, collects their results through a pipe
 * and their exit statuses with waitpid. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

/* Forks three workers that each write one number to a shared pipe, sums the numbers in the parent,
   then reaps the workers and sums their exit statuses. The parent reads until end of file, which
   comes only when every write end is closed, its own included. */
int main(void) {
  int results[2];
  if (pipe(results) != 0) return 1;
  pid_t workers[3];
  for (int i = 0; i < 3; i++) {
    workers[i] = fork();
    if (workers[i] < 0) {
      perror("fork");
      return 1;
    }
    if (workers[i] == 0) {
      close(results[0]);
      char line[16];
      int len = snprintf(line, sizeof line, "%d\n", (i + 1) * 100);
      /* A pipe write this short is atomic, so lines from different workers cannot mix, though they
         may arrive in any order. */
      ssize_t written = write(results[1], line, (size_t)len);
      /* _exit skips flushing stdio buffers copied from the parent, which could otherwise be
         printed twice. */
      _exit(written == len ? i + 10 : 99);
    }
  }
  /* With this end left open, the read loop would never see end of file. */
  close(results[1]);
  char buffer[64];
  size_t used = 0;
  ssize_t n;
  while ((n = read(results[0], buffer + used, sizeof buffer - 1 - used)) > 0) used += (size_t)n;
  buffer[used] = '\0';
  close(results[0]);
  /* 100 + 200 + 300 = 600, whatever the order of arrival. */
  long total = 0;
  for (char *line = strtok(buffer, "\n"); line; line = strtok(NULL, "\n")) total += atol(line);

  int status_sum = 0;
  for (int i = 0; i < 3; i++) {
    int status;
    if (waitpid(workers[i], &status, 0) != workers[i]) return 1;
    /* Successful workers exit with 10, 11 and 12, which sum to 33. */
    if (WIFEXITED(status)) status_sum += WEXITSTATUS(status);
    if (WIFSIGNALED(status)) printf("worker %d killed by %d\n", i, WTERMSIG(status));
  }
  printf("results total %ld, exit statuses sum %d, parent %s\n", total, status_sum,
         getppid() > 0 ? "has a parent" : "orphan");
  return 0;
}
