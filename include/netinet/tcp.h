/* SPDX-License-Identifier: MIT */
/*
 * netinet/tcp.h: the TCP level's socket options (SOL_TCP, TCP_NODELAY and
 * the rest of the common ones) with Linux's values; no structures.
 */
#ifndef MINNOW_NETINET_TCP_H
#define MINNOW_NETINET_TCP_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<netinet/tcp.h>)
#define MINNOW_NETINET_TCP_H_FROM_HOST 1
#include_next <netinet/tcp.h>
#endif
#endif
#endif

#ifndef MINNOW_NETINET_TCP_H_FROM_HOST

#define SOL_TCP 6
#define TCP_NODELAY 1
#define TCP_MAXSEG 2
#define TCP_CORK 3
#define TCP_KEEPIDLE 4
#define TCP_KEEPINTVL 5
#define TCP_KEEPCNT 6
#define TCP_SYNCNT 7
#define TCP_LINGER2 8
#define TCP_DEFER_ACCEPT 9
#define TCP_WINDOW_CLAMP 10
#define TCP_INFO 11
#define TCP_QUICKACK 12
#define TCP_CONGESTION 13
#define TCP_USER_TIMEOUT 18
#define TCP_FASTOPEN 23

#endif /* MINNOW_NETINET_TCP_H_FROM_HOST */

#endif /* MINNOW_NETINET_TCP_H */
