// SPDX-License-Identifier: MIT
// netinet/in.h's byte order conversions, the exported forms of the
// header's inline byte swaps, and the constants in6addr_any and
// in6addr_loopback.

// The plain declarations, without the header's inline forms, which these
// definitions stand for.
#define MINNOW_C_DECLARATIONS
#include <netinet/in.h>

extern "C" uint32_t htonl(uint32_t host) { return __builtin_bswap32(host); }
extern "C" uint16_t htons(uint16_t host) { return __builtin_bswap16(host); }
extern "C" uint32_t ntohl(uint32_t net) { return __builtin_bswap32(net); }
extern "C" uint16_t ntohs(uint16_t net) { return __builtin_bswap16(net); }

extern "C" const struct in6_addr in6addr_any = IN6ADDR_ANY_INIT;
extern "C" const struct in6_addr in6addr_loopback = IN6ADDR_LOOPBACK_INIT;
