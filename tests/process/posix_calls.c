/* SPDX-License-Identifier: MIT */
/* The families of posix_cases.h: runs the calls of the family named by
 * argv[1] in the scratch folder argv[2], reporting each call's result and
 * the errno it left (errno is cleared before each call). Plain C, so that it
 * builds on minnow and on glibc alike (glibc declares mremap, pipe2, dup3
 * and accept4 for _GNU_SOURCE only). */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/report_channel.h"
#include "posix_cases.h"

static const char *dir;
static char paths[2][512];
static int next_path;
static int fd = -1;
static struct stat st;
static char *map;
static char buffer[4096];
static int pair[2];
static pid_t self;
static sigset_t alone, old;
static struct sigaction ignoring, previous;

static void report(long v) {
  if (write(REPORT_CHANNEL_DESCRIPTOR, &v, sizeof v) != (long)sizeof v) exit(98);
}

/* A path in the scratch folder (two at a time: rename takes two). */
static const char *at(const char *name) {
  char *p = paths[next_path];
  next_path ^= 1;
  strcpy(p, dir);
  strcat(p, "/");
  strcat(p, name);
  return p;
}

/* A set holding sig alone. */
static sigset_t *only(int sig) {
  sigemptyset(&alone);
  sigaddset(&alone, sig);
  return &alone;
}

/* The fixture every family starts from: "f" holding "minnow", open for
 * reading and writing as fd, which is reported first; the process's id in
 * self, a struct sigaction that ignores in ignoring. */
static void set_up(void) {
  self = getpid();
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  fd = open(at("f"), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || write(fd, "minnow", 6) != 6 || lseek(fd, 0, SEEK_SET) != 0) exit(97);
  report(fd);
}

/* The sockets family's fixtures (posix/sockets_cases.h). */
static struct sockaddr_in address;
static socklen_t address_length = sizeof address;
static int one = 1, value;
static socklen_t value_length = sizeof value;
static char packet[16];
static struct msghdr message;
static struct pollfd polls[1];
static struct pollfd *volatile nowhere = (struct pollfd *)8; /* unmapped */

static struct sockaddr *loopback(void) {
  static struct sockaddr_in any_port;
  any_port.sin_family = AF_INET;
  any_port.sin_port = 0;
  any_port.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return (struct sockaddr *)&any_port;
}

static struct pollfd *polling(int descriptor, short events) {
  polls[0].fd = descriptor;
  polls[0].events = events;
  polls[0].revents = 0;
  return polls;
}

#define CALL_AND_REPORT(call, ...) \
  {                                \
    errno = 0;                     \
    const long result = (long)(call); \
    const long error = errno;      \
    report(result);                \
    report(error);                 \
  }
#define DEFINE_FAMILY(name) \
  static void name(void) {  \
    set_up();               \
    name##_CASES(CALL_AND_REPORT) \
  }
POSIX_FAMILIES(DEFINE_FAMILY)

struct family {
  const char *name;
  void (*run)(void);
};
#define FAMILY_ENTRY(name) {#name, name},
static const struct family families[] = {POSIX_FAMILIES(FAMILY_ENTRY)};

int main(int argc, char **argv) {
  if (argc < 3) return 99;
  dir = argv[2];
  for (size_t i = 0; i < sizeof families / sizeof families[0]; i++) {
    if (strcmp(families[i].name, argv[1]) == 0) {
      families[i].run();
      return 0;
    }
  }
  return 99;
}
