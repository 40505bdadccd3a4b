/* SPDX-License-Identifier: MIT */
/* A TCP echo on the loopback interface: a listening socket on a port the
 * kernel picks, a client connecting to it, one message each way, and the
 * addresses turned to text and back with inet_pton and inet_ntop. */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

/* Plays both ends of a TCP connection in one process and one thread. The order of calls keeps it
   from blocking forever: the server listens before the client connects, and each message is sent
   before the other end receives it. The same address structure first asks for any port and then
   carries the chosen one to connect. */
int main(void) {
  int server = socket(AF_INET, SOCK_STREAM, 0);
  if (server < 0) {
    perror("socket");
    return 1;
  }
  int yes = 1;
  setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);

  struct sockaddr_in address;
  memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_port = htons(0);
  if (inet_pton(AF_INET, "127.0.0.1", &address.sin_addr) != 1) return 1;
  if (bind(server, (struct sockaddr *)&address, sizeof address) != 0 || listen(server, 4) != 0) {
    perror("bind/listen");
    return 1;
  }
  socklen_t length = sizeof address;
  /* Replaces the port 0 given to bind with the real one; connect needs it. */
  getsockname(server, (struct sockaddr *)&address, &length);
  printf("listening: port %s\n", ntohs(address.sin_port) != 0 ? "picked" : "zero");

  int client = socket(AF_INET, SOCK_STREAM, 0);
  /* Succeeds before accept is called, because the kernel completes the handshake for a listening
     socket and queues the connection. */
  if (client < 0 || connect(client, (struct sockaddr *)&address, sizeof address) != 0) {
    perror("connect");
    return 1;
  }
  setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  struct sockaddr_in peer;
  socklen_t peer_length = sizeof peer;
  int accepted = accept(server, (struct sockaddr *)&peer, &peer_length);
  if (accepted < 0) return 1;
  char text[INET_ADDRSTRLEN];
  printf("accepted from %s\n", inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text));

  const char message[] = "hello, echo";
  /* Sends 11 bytes, leaving out the terminating null; the receiving side adds its own. */
  if (send(client, message, sizeof message - 1, 0) != (ssize_t)(sizeof message - 1)) return 1;
  char buffer[64];
  ssize_t n = recv(accepted, buffer, sizeof buffer, 0);
  /* MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would end the
     process. */
  if (n > 0) send(accepted, buffer, (size_t)n, MSG_NOSIGNAL);
  n = recv(client, buffer, sizeof buffer - 1, 0);
  buffer[n > 0 ? n : 0] = '\0';
  printf("echoed: %s\n", buffer);
  /* Closes only the client's sending direction. The server side then reads end of stream, so the
     next recv returns 0. */
  shutdown(client, SHUT_WR);
  n = recv(accepted, buffer, sizeof buffer, 0);
  printf("after shutdown: %zd\n", n);

  struct in_addr parsed;
  /* 300 does not fit in a byte, so inet_pton returns 0 for malformed text. */
  printf("bad address: %d, ntohl(htonl(7)) %u, %s\n", inet_pton(AF_INET, "300.1.1.1", &parsed),
         ntohl(htonl(7u)), errno == 0 ? "no error" : "errno set");
  close(accepted);
  close(client);
  close(server);
  return 0;
}
