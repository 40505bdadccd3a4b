/* SPDX-License-Identifier: MIT */
/* Waits on two pipes with poll: one that has data, one that is empty, then
 * one whose writer has gone. */
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <unistd.h>

int main(void) {
  int ready[2], idle[2];
  if (pipe(ready) != 0 || pipe(idle) != 0) return 1;
  fcntl(idle[0], F_SETFL, fcntl(idle[0], F_GETFL) | O_NONBLOCK);
  if (write(ready[1], "ping", 4) != 4) return 1;

  struct pollfd fds[2] = {{ready[0], POLLIN, 0}, {idle[0], POLLIN, 0}};
  int n = poll(fds, 2, 100);
  printf("%d ready: first %s, second %s\n", n, fds[0].revents & POLLIN ? "readable" : "quiet",
         fds[1].revents & POLLIN ? "readable" : "quiet");
  char buffer[8];
  ssize_t got = read(ready[0], buffer, sizeof buffer);
  printf("read %zd bytes: %.*s\n", got, (int)(got > 0 ? got : 0), buffer);
  printf("empty read: %zd\n", read(idle[0], buffer, sizeof buffer));

  close(idle[1]);
  fds[0].events = 0;
  n = poll(fds, 2, 0);
  printf("%d ready after close: hang-up %s\n", n, fds[1].revents & POLLHUP ? "seen" : "not seen");
  close(ready[0]);
  close(ready[1]);
  close(idle[0]);
  return 0;
}
