/* SPDX-License-Identifier: MIT */
/* Classifies IPv4 and IPv6 addresses as a network tool does: the
 * IN6ADDR initialisers and in6addr constants, the IN6_IS_ADDR macros,
 * inet_pton and inet_ntop both ways, INADDR constants with htonl, and a UDP
 * datagram over the IPv4 loopback. */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

/* Parses sample addresses, names the class of each and prints it back as text, then compares the
   two forms of the IPv6 constants and the IPv4 loopback values. Last, it sends one datagram
   between two sockets of the same process. The receiver is bound before the send, so the kernel
   queues the datagram and a single thread can send first and receive afterwards. */
static const char *kind(const struct in6_addr *a) {
  if (IN6_IS_ADDR_UNSPECIFIED(a)) return "unspecified";
  if (IN6_IS_ADDR_LOOPBACK(a)) return "loopback";
  if (IN6_IS_ADDR_V4MAPPED(a)) return "IPv4-mapped";
  if (IN6_IS_ADDR_MULTICAST(a)) return "multicast";
  if (IN6_IS_ADDR_LINKLOCAL(a)) return "link-local";
  if (IN6_IS_ADDR_SITELOCAL(a)) return "site-local";
  return "global";
}

int main(void) {
  static const char *const texts[] = {"::", "::1", "::ffff:10.1.2.3", "ff02::1", "fe80::1",
                                      "fec0::5", "2001:db8::42"};
  for (size_t i = 0; i < sizeof texts / sizeof texts[0]; i++) {
    struct in6_addr a;
    char back[INET6_ADDRSTRLEN];
    /* inet_pton returns 1 only for a valid address; 0 means malformed text and -1 an unsupported
       family. */
    if (inet_pton(AF_INET6, texts[i], &a) != 1) return 1;
    printf("%-16s %-12s %s\n", texts[i], kind(&a), inet_ntop(AF_INET6, &a, back, sizeof back));
  }
  const struct in6_addr any = IN6ADDR_ANY_INIT;
  const struct in6_addr loopback = IN6ADDR_LOOPBACK_INIT;
  printf("initialisers match the constants: %d %d\n", IN6_ARE_ADDR_EQUAL(&any, &in6addr_any),
         IN6_ARE_ADDR_EQUAL(&loopback, &in6addr_loopback));

  struct in_addr v4;
  /* s_addr is kept in network byte order, while INADDR_LOOPBACK is a host-order number. inet_addr
     already returns network order, so the two compare directly. */
  v4.s_addr = htonl(INADDR_LOOPBACK);
  char text[INET_ADDRSTRLEN];
  printf("INADDR_LOOPBACK is %s, INADDR_ANY %s, inet_addr %s\n",
         inet_ntop(AF_INET, &v4, text, sizeof text), INADDR_ANY == 0 ? "zero" : "not zero",
         inet_addr("127.0.0.1") == v4.s_addr ? "agrees" : "disagrees");

  int receiver = socket(AF_INET, SOCK_DGRAM, 0);
  int sender = socket(AF_INET, SOCK_DGRAM, 0);
  /* Port 0 asks the kernel for a free port. getsockname then writes the chosen one back into
     address, which sendto uses as its destination. */
  struct sockaddr_in address = {AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {0}};
  socklen_t length = sizeof address;
  if (receiver < 0 || sender < 0 || bind(receiver, (struct sockaddr *)&address, length) != 0 ||
      getsockname(receiver, (struct sockaddr *)&address, &length) != 0)
    return 1;
  const char ping[] = "ping";
  /* Sends 4 bytes, without the terminating null. The sender was never bound, so the kernel gives
     it a port here, which is why the received source port is set. */
  sendto(sender, ping, sizeof ping - 1, 0, (const struct sockaddr *)&address, sizeof address);
  char reply[16];
  struct sockaddr_in from;
  socklen_t from_length = sizeof from;
  ssize_t n = recvfrom(receiver, reply, sizeof reply, 0, (struct sockaddr *)&from, &from_length);
  printf("got %zd bytes from %s, port %s\n", n, inet_ntoa(from.sin_addr),
         ntohs(from.sin_port) > 0 ? "set" : "unset");
  close(sender);
  close(receiver);
  return 0;
}
