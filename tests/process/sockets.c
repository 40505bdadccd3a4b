/* SPDX-License-Identifier: MIT */
/* Sockets over the real kernel in one process, built on minnow and on
 * glibc: a TCP echo and a UDP echo over 127.0.0.1 on ports the kernel
 * picks, a socketpair carrying scattered data and a descriptor (SCM_RIGHTS)
 * through sendmsg and recvmsg, accept4's SOCK_CLOEXEC, and poll seeing
 * POLLIN and POLLHUP. Each observation is reported (descriptor 3) for the
 * test to compare between the two libraries; a step that fails outright
 * reports its line and errno and ends the program. */
#define _GNU_SOURCE /* accept4 on glibc */
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "../support/report_channel.h"

static void report(long v) {
  if (write(REPORT_CHANNEL_DESCRIPTOR, &v, sizeof v) != (long)sizeof v) exit(98);
}

/* A step that must succeed: its failure ends the run, reporting where. */
#define MUST(condition)                    \
  do {                                     \
    if (!(condition)) {                    \
      report(-1000 - __LINE__);            \
      report(errno);                       \
      exit(1);                             \
    }                                      \
  } while (0)

static const long wait_ms = 5000;

/* poll on one descriptor; reports and returns its revents. */
static short poll_one(int fd, short events, int timeout) {
  struct pollfd p;
  p.fd = fd;
  p.events = events;
  p.revents = 0;
  MUST(poll(&p, 1, timeout) >= 0);
  report(p.revents);
  return p.revents;
}

/* A socket bound to 127.0.0.1 on a port of the kernel's choice; its
 * address is left in *address. */
static int bound_socket(int type, struct sockaddr_in *address) {
  socklen_t length = sizeof *address;
  const int fd = socket(AF_INET, type, 0);
  MUST(fd >= 0);
  memset(address, 0, sizeof *address);
  address->sin_family = AF_INET;
  address->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  MUST(bind(fd, (struct sockaddr *)address, sizeof *address) == 0);
  MUST(getsockname(fd, (struct sockaddr *)address, &length) == 0);
  report(length);
  report(address->sin_family);
  report(ntohl(address->sin_addr.s_addr));
  report(address->sin_port != 0);
  return fd;
}

/* Whether the descriptor closes on exec, as /proc/self/fdinfo says. */
static int closes_on_exec(int fd) {
  char path[64] = "/proc/self/fdinfo/", text[512];
  char digits[16];
  int n = 0, i = 0;
  long got;
  const char *flags;
  unsigned long value = 0;
  do digits[n++] = (char)('0' + fd % 10); while ((fd /= 10) != 0);
  while (n > 0) path[18 + i++] = digits[--n];
  path[18 + i] = 0;
  {
    const int info = open(path, O_RDONLY);
    MUST(info >= 0);
    got = read(info, text, sizeof text - 1);
    close(info);
  }
  MUST(got > 0);
  text[got] = 0;
  flags = strstr(text, "flags:");
  MUST(flags != NULL);
  for (flags += 6; *flags == '\t' || *flags == ' '; flags++) {
  }
  for (; *flags >= '0' && *flags <= '7'; flags++) value = value * 8 + (unsigned long)(*flags - '0');
  return (value & O_CLOEXEC) != 0;
}

static void tcp_echo(void) {
  static const char hello[] = "hello over TCP";
  char got[64];
  struct sockaddr_in listening, peer, client_name;
  socklen_t peer_length = sizeof peer, name_length = sizeof client_name;
  int one = 1, value = 0, listener, client, server;
  socklen_t value_length = sizeof value;
  long n;

  listener = bound_socket(SOCK_STREAM, &listening);
  MUST(setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0);
  MUST(getsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &value, &value_length) == 0);
  report(value != 0);
  report(value_length);
  MUST(listen(listener, 4) == 0);
  value_length = sizeof value;
  MUST(getsockopt(listener, SOL_SOCKET, SO_ACCEPTCONN, &value, &value_length) == 0);
  report(value);

  client = socket(AF_INET, SOCK_STREAM, 0);
  MUST(client >= 0);
  MUST(setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) == 0);
  MUST(connect(client, (struct sockaddr *)&listening, sizeof listening) == 0);
  poll_one(listener, POLLIN, (int)wait_ms);
  server = accept4(listener, (struct sockaddr *)&peer, &peer_length, SOCK_CLOEXEC);
  MUST(server >= 0);
  report(closes_on_exec(server));
  report(closes_on_exec(client));
  MUST(getsockname(client, (struct sockaddr *)&client_name, &name_length) == 0);
  report(peer_length);
  report(peer.sin_port == client_name.sin_port && peer.sin_addr.s_addr == client_name.sin_addr.s_addr);
  name_length = sizeof client_name;
  MUST(getpeername(client, (struct sockaddr *)&client_name, &name_length) == 0);
  report(client_name.sin_port == listening.sin_port);

  /* The client sends, the server echoes, the client reads it back. */
  report(send(client, hello, sizeof hello, 0));
  poll_one(server, POLLIN, (int)wait_ms);
  n = recv(server, got, sizeof got, 0);
  report(n);
  MUST(n == (long)sizeof hello && memcmp(got, hello, sizeof hello) == 0);
  report(send(server, got, (size_t)n, 0));
  memset(got, 0, sizeof got);
  n = recv(client, got, sizeof hello, MSG_WAITALL);
  report(n);
  MUST(n == (long)sizeof hello && memcmp(got, hello, sizeof hello) == 0);
  /* Nothing more to read: recv would block. */
  report(recv(client, got, sizeof got, MSG_DONTWAIT));
  report(errno == EAGAIN || errno == EWOULDBLOCK);

  /* The client's end of file reaches the server as a readable 0. Once the
   * server shuts its own side too, both directions are down: POLLHUP. */
  MUST(shutdown(client, SHUT_WR) == 0);
  poll_one(server, POLLIN, (int)wait_ms);
  report(recv(server, got, sizeof got, 0));
  MUST(shutdown(server, SHUT_WR) == 0);
  poll_one(server, POLLIN, (int)wait_ms);
  poll_one(client, POLLIN, (int)wait_ms);
  report(recv(client, got, sizeof got, 0));
  MUST(close(client) == 0 && close(server) == 0 && close(listener) == 0);
}

static void udp_echo(void) {
  static const char ping[] = "ping over UDP";
  char got[64];
  struct sockaddr_in a_address, b_address, from;
  socklen_t from_length = sizeof from;
  const int a = bound_socket(SOCK_DGRAM, &a_address);
  const int b = bound_socket(SOCK_DGRAM, &b_address);
  long n;

  report(sendto(a, ping, sizeof ping, 0, (struct sockaddr *)&b_address, sizeof b_address));
  poll_one(b, POLLIN, (int)wait_ms);
  n = recvfrom(b, got, sizeof got, 0, (struct sockaddr *)&from, &from_length);
  report(n);
  report(from_length);
  report(from.sin_port == a_address.sin_port && from.sin_addr.s_addr == a_address.sin_addr.s_addr);
  MUST(n == (long)sizeof ping && memcmp(got, ping, sizeof ping) == 0);
  report(sendto(b, got, (size_t)n, 0, (struct sockaddr *)&from, from_length));
  memset(got, 0, sizeof got);
  poll_one(a, POLLIN, (int)wait_ms);
  /* recvfrom with no room for the address, as recv asks. */
  n = recvfrom(a, got, 4, 0, NULL, NULL);
  report(n);
  MUST(n == 4 && memcmp(got, ping, 4) == 0);

  /* A connected datagram socket sends with send (sendto, no address). */
  MUST(connect(a, (struct sockaddr *)&b_address, sizeof b_address) == 0);
  report(send(a, "x", 1, 0));
  poll_one(b, POLLIN, (int)wait_ms);
  report(recv(b, got, sizeof got, 0));
  report(got[0]);
  MUST(close(a) == 0 && close(b) == 0);
}

/* sendmsg and recvmsg over a socketpair: data gathered from three pieces
 * and scattered into two, and a descriptor passed along with it. */
static void pair_messages(void) {
  int ends[2], other[2], passed = -1;
  char first[5], second[32];
  static char one[] = "scatter", two[] = " and ", three[] = "gather";
  struct iovec out[3], in[2];
  struct msghdr message;
  union {
    char bytes[CMSG_SPACE(sizeof(int))];
    struct cmsghdr align;
  } control;
  struct cmsghdr *c;
  long n;

  MUST(socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0);
  MUST(socketpair(AF_UNIX, SOCK_STREAM, 0, other) == 0);
  report(CMSG_SPACE(sizeof(int)));
  report(CMSG_LEN(sizeof(int)));

  out[0].iov_base = one;
  out[0].iov_len = 7;
  out[1].iov_base = two;
  out[1].iov_len = 5;
  out[2].iov_base = three;
  out[2].iov_len = 6;
  memset(&message, 0, sizeof message);
  memset(&control, 0, sizeof control);
  message.msg_iov = out;
  message.msg_iovlen = 3;
  message.msg_control = control.bytes;
  message.msg_controllen = sizeof control.bytes;
  c = CMSG_FIRSTHDR(&message);
  MUST(c != NULL);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof(int));
  memcpy(CMSG_DATA(c), &other[1], sizeof(int));
  report(CMSG_NXTHDR(&message, c) == NULL);
  report(sendmsg(ends[0], &message, 0));

  memset(&message, 0, sizeof message);
  memset(&control, 0, sizeof control);
  memset(second, 0, sizeof second);
  in[0].iov_base = first;
  in[0].iov_len = sizeof first;
  in[1].iov_base = second;
  in[1].iov_len = sizeof second;
  message.msg_iov = in;
  message.msg_iovlen = 2;
  message.msg_control = control.bytes;
  message.msg_controllen = sizeof control.bytes;
  poll_one(ends[1], POLLIN, (int)wait_ms);
  n = recvmsg(ends[1], &message, MSG_CMSG_CLOEXEC);
  report(n);
  MUST(n == 18 && memcmp(first, "scatt", 5) == 0 && memcmp(second, "er and gather", 13) == 0);
  report(message.msg_flags);
  report((long)message.msg_controllen);
  c = CMSG_FIRSTHDR(&message);
  MUST(c != NULL);
  report(c->cmsg_level);
  report(c->cmsg_type);
  report((long)c->cmsg_len);
  memcpy(&passed, CMSG_DATA(c), sizeof passed);
  report(CMSG_NXTHDR(&message, c) == NULL);
  report(passed != other[1]);
  report(closes_on_exec(passed));

  /* The passed descriptor is the same socket: what goes in through it
   * comes out of its peer. */
  MUST(close(other[1]) == 0);
  report(write(passed, "via", 3));
  report(read(other[0], second, sizeof second));
  MUST(memcmp(second, "via", 3) == 0);

  /* A closed peer: readable (end of file) and hung up. */
  MUST(close(passed) == 0);
  poll_one(other[0], POLLIN | POLLOUT, 0);
  report(read(other[0], second, sizeof second));
  MUST(close(ends[0]) == 0);
  poll_one(ends[1], POLLIN, 0);
  MUST(close(ends[1]) == 0 && close(other[0]) == 0);
}

int main(void) {
  tcp_echo();
  udp_echo();
  pair_messages();
  {
    /* SUN_LEN: the path's place in the address and its length. */
    struct sockaddr_un un;
    memset(&un, 0, sizeof un);
    un.sun_family = AF_UNIX;
    strcpy(un.sun_path, "minnow");
    report((long)SUN_LEN(&un));
  }
  return 0;
}
