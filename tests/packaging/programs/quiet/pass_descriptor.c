/* SPDX-License-Identifier: MIT */
/* Hands an open file from one end of a socket pair to the other with
 * SCM_RIGHTS, walking the control messages with the CMSG macros, then
 * talks over a named Unix socket in a scratch directory. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

/* Passes an open file across a socket pair as a control message, then sends a datagram to a socket
   bound to a path. The sending helper wraps the descriptor in an SCM_RIGHTS message beside one
   byte of ordinary data, and the receiving helper takes that byte and searches the control
   messages for the descriptor. main plays both ends in one process, relying on the sockets to
   queue what is sent until it is read. */
static int send_descriptor(int channel, int fd) {
  char byte = 'F';
  struct iovec data = {&byte, 1};
  /* The cmsghdr member is there for alignment, which a plain char array would not guarantee. */
  union {
    char space[CMSG_SPACE(sizeof(int))];
    struct cmsghdr align;
  } control;
  memset(&control, 0, sizeof control);
  struct msghdr message;
  memset(&message, 0, sizeof message);
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control.space;
  message.msg_controllen = sizeof control.space;
  /* CMSG_FIRSTHDR reads msg_control and msg_controllen, so both must be set by now. */
  struct cmsghdr *header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  /* CMSG_LEN leaves out the trailing padding that CMSG_SPACE counts when sizing the buffer. */
  header->cmsg_len = CMSG_LEN(sizeof(int));
  memcpy(CMSG_DATA(header), &fd, sizeof fd);
  return sendmsg(channel, &message, 0) == 1 ? 0 : -1;
}

/* Returns a new descriptor that the caller must close, or -1 if the read fails or no matching
   message came. */
static int receive_descriptor(int channel) {
  char byte;
  struct iovec data = {&byte, 1};
  char space[CMSG_SPACE(sizeof(int)) * 2];
  struct msghdr message;
  memset(&message, 0, sizeof message);
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = space;
  message.msg_controllen = sizeof space;
  if (recvmsg(channel, &message, 0) != 1) return -1;
  int fd = -1;
  for (struct cmsghdr *c = CMSG_FIRSTHDR(&message); c != NULL; c = CMSG_NXTHDR(&message, c)) {
    /* The length test accepts only a message that carries exactly one int. */
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS &&
        c->cmsg_len == CMSG_LEN(sizeof(int)))
      memcpy(&fd, CMSG_DATA(c), sizeof fd);
  }
  return fd;
}

int main(void) {
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
    perror("socketpair");
    return 1;
  }
  int file = open("/proc/self/stat", O_RDONLY);
  if (file < 0 || send_descriptor(pair[0], file) != 0) return 1;
  int received = receive_descriptor(pair[1]);
  struct stat a, b;
  if (received < 0 || fstat(file, &a) != 0 || fstat(received, &b) != 0) return 1;
  /* The two descriptor numbers differ, so identity is judged by inode and device together; an
     inode number is unique only within its device. */
  printf("received a descriptor for the same file: %s\n",
         a.st_ino == b.st_ino && a.st_dev == b.st_dev ? "yes" : "no");
  close(received);
  close(file);
  close(pair[0]);
  close(pair[1]);

  char dir[] = "/tmp/quiet-unix-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  struct sockaddr_un address = {AF_UNIX, ""};
  snprintf(address.sun_path, sizeof address.sun_path, "%s/socket", dir);
  /* Counts the bytes before sun_path plus the path itself, without its terminator. */
  const socklen_t length = (socklen_t)SUN_LEN(&address);
  int server = socket(AF_UNIX, SOCK_DGRAM, 0);
  if (server < 0 || bind(server, (struct sockaddr *)&address, length) != 0) return 1;
  int client = socket(AF_UNIX, SOCK_DGRAM, 0);
  const char note[] = "over a named socket";
  /* sizeof note includes the terminator, so 20 bytes travel and the receiver can print the buffer
     as a string. */
  if (sendto(client, note, sizeof note, 0, (struct sockaddr *)&address, length) < 0) return 1;
  char buffer[64];
  ssize_t n = recvfrom(server, buffer, sizeof buffer, 0, NULL, NULL);
  printf("%zd bytes: %s (address length %u, path at %zu)\n", n, n > 0 ? buffer : "",
         (unsigned)length, offsetof(struct sockaddr_un, sun_path));
  struct linger linger = {1, 0};
  setsockopt(client, SOL_SOCKET, SO_LINGER, &linger, sizeof linger);
  close(client);
  close(server);
  /* Closing a bound socket leaves its name in the directory, and rmdir removes only an empty one. */
  unlink(address.sun_path);
  rmdir(dir);
  return 0;
}
