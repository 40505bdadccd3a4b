/* SPDX-License-Identifier: MIT */
/*
 * poll.h: poll (the standard layer), the kernel's poll system call, failing
 * with -1 and errno; struct pollfd, nfds_t and the POLL* events with Linux
 * x86-64's layout and values.
 */
#ifndef MINNOW_POLL_H
#define MINNOW_POLL_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<poll.h>)
#define MINNOW_POLL_H_FROM_HOST 1
#include_next <poll.h>
#endif
#endif
#endif

#ifndef MINNOW_POLL_H_FROM_HOST

typedef unsigned long nfds_t;

struct pollfd {
  int fd;
  short events;
  short revents;
};

#define POLLIN 0x001
#define POLLPRI 0x002
#define POLLOUT 0x004
#define POLLERR 0x008
#define POLLHUP 0x010
#define POLLNVAL 0x020
#define POLLRDNORM 0x040
#define POLLRDBAND 0x080
#define POLLWRNORM 0x100
#define POLLWRBAND 0x200
#define POLLMSG 0x400
#define POLLREMOVE 0x1000
#define POLLRDHUP 0x2000

#ifdef __cplusplus
extern "C" {
#endif

int poll(struct pollfd *fds, nfds_t count, int timeout);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_POLL_H_FROM_HOST */

#endif /* MINNOW_POLL_H */
