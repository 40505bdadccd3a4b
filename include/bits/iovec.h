/* SPDX-License-Identifier: MIT */
/*
 * bits/iovec.h: struct iovec, one buffer of a scattered transfer, with the
 * layout the kernel reads (the base, then the length); shared by the headers
 * whose calls take arrays of them (sys/socket.h's msghdr, sys/uio.h).
 */
#ifndef MINNOW_BITS_IOVEC_H
#define MINNOW_BITS_IOVEC_H
#pragma GCC system_header

#include <stddef.h>

struct iovec {
  void *iov_base;
  size_t iov_len;
};

#endif /* MINNOW_BITS_IOVEC_H */
