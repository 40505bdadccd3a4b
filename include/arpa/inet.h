/* SPDX-License-Identifier: MIT */
/*
 * arpa/inet.h: Internet addresses as text (the standard layer).
 *
 * inet_aton and inet_addr read the numbers-and-dots forms as glibc does:
 * a.b.c.d, a.b.c (c fills 16 bits), a.b (b fills 24 bits) and a (32 bits),
 * each part decimal, octal after a leading 0 or hexadecimal after 0x, and
 * anything after the first white space ignored. inet_pton reads IPv4 as
 * four decimal parts without leading zeros and IPv6 in every text form of
 * RFC 4291 (with "::" and a trailing dotted IPv4 part); inet_ntop writes
 * IPv6 as RFC 5952 asks, glibc's way: lower case, the first longest run of
 * two or more zero groups as "::", and ::a.b.c.d and ::ffff:a.b.c.d with
 * their IPv4 part dotted. inet_ntop fails with ENOSPC when the text and its
 * terminator do not fit, and both fail with EAFNOSUPPORT for a family other
 * than AF_INET and AF_INET6.
 *
 * Where minnow differs from glibc: inet_ntoa's buffer is one static buffer
 * for the whole process (minnow has no threads), not one per thread. Names
 * are not resolved: no getaddrinfo, gethostbyname or DNS.
 */
#ifndef MINNOW_ARPA_INET_H
#define MINNOW_ARPA_INET_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<arpa/inet.h>)
#define MINNOW_ARPA_INET_H_FROM_HOST 1
#include_next <arpa/inet.h>
#endif
#endif
#endif

#ifndef MINNOW_ARPA_INET_H_FROM_HOST

#include <netinet/in.h>

#ifdef __cplusplus
extern "C" {
#endif

in_addr_t inet_addr(const char *text);
int inet_aton(const char *text, struct in_addr *address);
char *inet_ntoa(struct in_addr address);
int inet_pton(int family, const char *__restrict text, void *__restrict address);
const char *inet_ntop(int family, const void *__restrict address, char *__restrict text,
                      socklen_t size);

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_ARPA_INET_H_FROM_HOST */

#endif /* MINNOW_ARPA_INET_H */
