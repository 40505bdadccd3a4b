/* SPDX-License-Identifier: MIT */
/*
 * sys/un.h: struct sockaddr_un, the address of an AF_UNIX socket, with
 * Linux's layout (a path of up to 108 bytes; a first byte of zero names an
 * abstract socket), and SUN_LEN.
 */
#ifndef MINNOW_SYS_UN_H
#define MINNOW_SYS_UN_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<sys/un.h>)
#define MINNOW_SYS_UN_H_FROM_HOST 1
#include_next <sys/un.h>
#endif
#endif
#endif

#ifndef MINNOW_SYS_UN_H_FROM_HOST

#include <sys/socket.h>

struct sockaddr_un {
  sa_family_t sun_family;
  char sun_path[108];
};

/* The length of the address up to its path's terminator. */
#define SUN_LEN(address) \
  (offsetof(struct sockaddr_un, sun_path) + __builtin_strlen((address)->sun_path))

#endif /* MINNOW_SYS_UN_H_FROM_HOST */

#endif /* MINNOW_SYS_UN_H */
