/* SPDX-License-Identifier: MIT */
/*
 * netinet/in.h: Internet addresses and ports (IPv4 and IPv6), their socket
 * addresses, the IPPROTO_, INADDR_, IP_ and IPV6_ constants, and the byte
 * order conversions htons, htonl, ntohs and ntohl (the standard layer), with
 * Linux x86-64's layouts and values.
 *
 * The byte order conversions are exported functions and also have inline
 * forms here, a byte swap the compiler expands to when it optimises (and,
 * with gcc and clang, always); taking the address of htons gives the
 * exported function. in6addr_any and in6addr_loopback are the library's
 * constants, as in glibc.
 *
 * Where minnow differs from glibc: the old BSD class macros (IN_CLASSA and
 * friends), the multicast source filter calls and the IPv6 routing header
 * calls are not here.
 */
#ifndef MINNOW_NETINET_IN_H
#define MINNOW_NETINET_IN_H
#pragma GCC system_header
#include "bits/minnow.h"

#ifdef MINNOW_HOSTED_CXX
#if defined(__has_include_next)
#if __has_include_next(<netinet/in.h>)
#define MINNOW_NETINET_IN_H_FROM_HOST 1
#include_next <netinet/in.h>
#endif
#endif
#endif

#ifndef MINNOW_NETINET_IN_H_FROM_HOST

#include <stdint.h>
#include <sys/socket.h>

typedef uint16_t in_port_t;
typedef uint32_t in_addr_t;

/* An IPv4 address, in network byte order. */
struct in_addr {
  in_addr_t s_addr;
};

/* An IPv6 address: 16 bytes in network order, readable as bytes, 16-bit
 * words or 32-bit words. */
struct in6_addr {
  union {
    uint8_t __u6_addr8[16];
    uint16_t __u6_addr16[8];
    uint32_t __u6_addr32[4];
  } __in6_u;
};
#define s6_addr __in6_u.__u6_addr8
#define s6_addr16 __in6_u.__u6_addr16
#define s6_addr32 __in6_u.__u6_addr32

struct sockaddr_in {
  sa_family_t sin_family;
  in_port_t sin_port;
  struct in_addr sin_addr;
  unsigned char sin_zero[8];
};

struct sockaddr_in6 {
  sa_family_t sin6_family;
  in_port_t sin6_port;
  uint32_t sin6_flowinfo;
  struct in6_addr sin6_addr;
  uint32_t sin6_scope_id;
};

struct ip_mreq {
  struct in_addr imr_multiaddr;
  struct in_addr imr_interface;
};

struct ipv6_mreq {
  struct in6_addr ipv6mr_multiaddr;
  unsigned int ipv6mr_interface;
};

#define INET_ADDRSTRLEN 16
#define INET6_ADDRSTRLEN 46

#define INADDR_ANY ((in_addr_t)0x00000000)
#define INADDR_BROADCAST ((in_addr_t)0xffffffff)
#define INADDR_NONE ((in_addr_t)0xffffffff)
#define INADDR_LOOPBACK ((in_addr_t)0x7f000001)
#define INADDR_UNSPEC_GROUP ((in_addr_t)0xe0000000)
#define INADDR_ALLHOSTS_GROUP ((in_addr_t)0xe0000001)
#define INADDR_ALLRTRS_GROUP ((in_addr_t)0xe0000002)
#define INADDR_MAX_LOCAL_GROUP ((in_addr_t)0xe00000ff)
#define IN_LOOPBACKNET 127

#define IN6ADDR_ANY_INIT {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}
#define IN6ADDR_LOOPBACK_INIT {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}}

#define IPPROTO_IP 0
#define IPPROTO_HOPOPTS 0
#define IPPROTO_ICMP 1
#define IPPROTO_IGMP 2
#define IPPROTO_IPIP 4
#define IPPROTO_TCP 6
#define IPPROTO_EGP 8
#define IPPROTO_PUP 12
#define IPPROTO_UDP 17
#define IPPROTO_IDP 22
#define IPPROTO_TP 29
#define IPPROTO_DCCP 33
#define IPPROTO_IPV6 41
#define IPPROTO_ROUTING 43
#define IPPROTO_FRAGMENT 44
#define IPPROTO_RSVP 46
#define IPPROTO_GRE 47
#define IPPROTO_ESP 50
#define IPPROTO_AH 51
#define IPPROTO_ICMPV6 58
#define IPPROTO_NONE 59
#define IPPROTO_DSTOPTS 60
#define IPPROTO_MTP 92
#define IPPROTO_ENCAP 98
#define IPPROTO_PIM 103
#define IPPROTO_COMP 108
#define IPPROTO_SCTP 132
#define IPPROTO_MH 135
#define IPPROTO_UDPLITE 136
#define IPPROTO_MPLS 137
#define IPPROTO_RAW 255

#define SOL_IP 0
#define SOL_IPV6 41
#define SOL_ICMPV6 58

#define IP_TOS 1
#define IP_TTL 2
#define IP_HDRINCL 3
#define IP_OPTIONS 4
#define IP_RECVOPTS 6
#define IP_RETOPTS 7
#define IP_PKTINFO 8
#define IP_MTU_DISCOVER 10
#define IP_RECVERR 11
#define IP_RECVTTL 12
#define IP_RECVTOS 13
#define IP_MTU 14
#define IP_FREEBIND 15
#define IP_TRANSPARENT 19
#define IP_MULTICAST_IF 32
#define IP_MULTICAST_TTL 33
#define IP_MULTICAST_LOOP 34
#define IP_ADD_MEMBERSHIP 35
#define IP_DROP_MEMBERSHIP 36

#define IPV6_ADDRFORM 1
#define IPV6_UNICAST_HOPS 16
#define IPV6_MULTICAST_IF 17
#define IPV6_MULTICAST_HOPS 18
#define IPV6_MULTICAST_LOOP 19
#define IPV6_JOIN_GROUP 20
#define IPV6_LEAVE_GROUP 21
#define IPV6_ADD_MEMBERSHIP IPV6_JOIN_GROUP
#define IPV6_DROP_MEMBERSHIP IPV6_LEAVE_GROUP
#define IPV6_V6ONLY 26
#define IPV6_RECVPKTINFO 49
#define IPV6_PKTINFO 50
#define IPV6_TCLASS 67

/* The IPv6 address classes, by the address's 32-bit words (as stored on
 * x86-64: the word of bytes 00 00 ff ff reads 0xffff0000). */
#define __MINNOW_IN6_WORD(a, i) (((const struct in6_addr *)(a))->__in6_u.__u6_addr32[i])
#define __MINNOW_IN6_ZERO64(a) (__MINNOW_IN6_WORD(a, 0) == 0 && __MINNOW_IN6_WORD(a, 1) == 0)
#define IN6_IS_ADDR_UNSPECIFIED(a) \
  (__MINNOW_IN6_ZERO64(a) && __MINNOW_IN6_WORD(a, 2) == 0 && __MINNOW_IN6_WORD(a, 3) == 0)
#define IN6_IS_ADDR_LOOPBACK(a) \
  (__MINNOW_IN6_ZERO64(a) && __MINNOW_IN6_WORD(a, 2) == 0 && __MINNOW_IN6_WORD(a, 3) == 0x01000000u)
#define IN6_IS_ADDR_V4MAPPED(a) (__MINNOW_IN6_ZERO64(a) && __MINNOW_IN6_WORD(a, 2) == 0xffff0000u)
#define IN6_IS_ADDR_V4COMPAT(a)                                                    \
  (__MINNOW_IN6_ZERO64(a) && __MINNOW_IN6_WORD(a, 2) == 0 &&                       \
   __MINNOW_IN6_WORD(a, 3) != 0 && __MINNOW_IN6_WORD(a, 3) != 0x01000000u)
#define IN6_IS_ADDR_MULTICAST(a) (((const struct in6_addr *)(a))->s6_addr[0] == 0xff)
#define IN6_IS_ADDR_LINKLOCAL(a)                          \
  (((const struct in6_addr *)(a))->s6_addr[0] == 0xfe &&  \
   (((const struct in6_addr *)(a))->s6_addr[1] & 0xc0) == 0x80)
#define IN6_IS_ADDR_SITELOCAL(a)                          \
  (((const struct in6_addr *)(a))->s6_addr[0] == 0xfe &&  \
   (((const struct in6_addr *)(a))->s6_addr[1] & 0xc0) == 0xc0)
#define IN6_ARE_ADDR_EQUAL(a, b)                                                        \
  (__MINNOW_IN6_WORD(a, 0) == __MINNOW_IN6_WORD(b, 0) &&                                \
   __MINNOW_IN6_WORD(a, 1) == __MINNOW_IN6_WORD(b, 1) &&                                \
   __MINNOW_IN6_WORD(a, 2) == __MINNOW_IN6_WORD(b, 2) &&                                \
   __MINNOW_IN6_WORD(a, 3) == __MINNOW_IN6_WORD(b, 3))

#ifdef __cplusplus
extern "C" {
#endif

extern const struct in6_addr in6addr_any;
extern const struct in6_addr in6addr_loopback;

uint32_t htonl(uint32_t host);
uint16_t htons(uint16_t host);
uint32_t ntohl(uint32_t net);
uint16_t ntohs(uint16_t net);

/* The inline forms: the compiler's byte swap.
 * (MINNOW_C_DECLARATIONS leaves them out, for minnow's own source.) */
#if !defined(MINNOW_C_DECLARATIONS) && (defined(__GNUC__) || defined(__clang__))
#define __MINNOW_BYTE_ORDER_INLINE \
  extern __inline __attribute__((__gnu_inline__, __always_inline__, __artificial__))
__MINNOW_BYTE_ORDER_INLINE uint32_t htonl(uint32_t host) { return __builtin_bswap32(host); }
__MINNOW_BYTE_ORDER_INLINE uint16_t htons(uint16_t host) { return __builtin_bswap16(host); }
__MINNOW_BYTE_ORDER_INLINE uint32_t ntohl(uint32_t net) { return __builtin_bswap32(net); }
__MINNOW_BYTE_ORDER_INLINE uint16_t ntohs(uint16_t net) { return __builtin_bswap16(net); }
#undef __MINNOW_BYTE_ORDER_INLINE
#endif

#ifdef __cplusplus
}
#endif

#endif /* MINNOW_NETINET_IN_H_FROM_HOST */

#endif /* MINNOW_NETINET_IN_H */
