/* SPDX-License-Identifier: MIT */
/* A strict POSIX program (-std=c99, _POSIX_C_SOURCE): POSIX's int
 * strerror_r, and the structures of its calls filled with designated
 * initialisers: timespec for nanosleep, pollfd for poll, sockaddr_in (with
 * its address nested) for bind, iovec for writev. */
#define _POSIX_C_SOURCE 200809L
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

int main(void) {
  char message[64];
  if (strerror_r(EACCES, message, sizeof message) == 0) printf("EACCES: %s\n", message);
  const int cut = strerror_r(ENOTDIR, message, 8);
  printf("cut short: %s\n", cut == ERANGE ? "ERANGE" : cut == 0 ? "fits" : "other");

  const struct timespec nap = {.tv_sec = 0, .tv_nsec = 1000000};
  struct timespec left = {.tv_sec = 0};
  printf("nanosleep %d, left %ld\n", nanosleep(&nap, &left), (long)left.tv_nsec);

  int fds[2];
  if (pipe(fds) != 0) return 1;
  struct iovec parts[] = {{.iov_base = "one ", .iov_len = 4}, {.iov_base = "two", .iov_len = 3}};
  const ssize_t written = writev(fds[1], parts, 2);
  struct pollfd watch = {.fd = fds[0], .events = POLLIN};
  const int ready = poll(&watch, 1, 100);
  char got[8] = {0};
  const ssize_t n = read(fds[0], got, sizeof got - 1);
  printf("wrote %zd, %d ready, read %zd: %s\n", written, ready, n, got);

  int server = socket(AF_INET, SOCK_STREAM, 0);
  struct sockaddr_in address = {
      .sin_family = AF_INET,
      .sin_port = htons(0),
      .sin_addr.s_addr = htonl(INADDR_LOOPBACK),
  };
  printf("bind to the loopback: %s\n",
         bind(server, (struct sockaddr *)&address, sizeof address) == 0 ? "bound" : strerror(errno));
  close(server);
  close(fds[0]);
  close(fds[1]);
  return 0;
}
