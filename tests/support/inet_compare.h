/* SPDX-License-Identifier: MIT */
// arpa/inet.h's conversions against glibc's, shared by the unit test and the
// fuzz target: each function runs one input through both libraries and
// returns what differs (empty when they agree on every result, byte written
// and errno).
#pragma once

#include <arpa/inet.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "errno_marker.h"
#include "minnow_renamed.h"

namespace inet_compare {

inline std::string hex(const void *bytes, size_t n) {
  std::string s;
  char two[4];
  for (size_t i = 0; i < n; i++) {
    std::snprintf(two, sizeof two, "%02x", static_cast<const unsigned char *>(bytes)[i]);
    s += two;
  }
  return s;
}

// inet_ntop of the address as each family (IPv4 reads the first 4 bytes)
// into buffers of every size from 0 to past the longest text, and inet_ntoa
// of the first 4 bytes: the same text, the same bytes left around it, the
// same failures (ENOSPC) and errno.
inline std::string writing(const unsigned char (&address)[16]) {
  for (const int family : {AF_INET, AF_INET6, AF_UNIX}) {
    for (socklen_t size = 0; size <= INET6_ADDRSTRLEN + 1; size++) {
      char mine[64], host[64];
      std::memset(mine, '#', sizeof mine);
      std::memset(host, '#', sizeof host);
      int mine_errno, host_errno;
      const char *m = minnow_side(mine_errno, [&] { return minnow_inet_ntop(family, address, mine, size); });
      const char *h = host_side(host_errno, [&] { return inet_ntop(family, address, host, size); });
      if ((m == nullptr) != (h == nullptr) || (m != nullptr && m != mine) ||
          mine_errno != host_errno || std::memcmp(mine, host, sizeof mine) != 0)
        return "inet_ntop(" + std::to_string(family) + ", " + hex(address, 16) + ", size " +
               std::to_string(size) + "): minnow \"" + std::string(mine, strnlen(mine, 64)) +
               "\" errno " + std::to_string(mine_errno) + ", glibc \"" +
               std::string(host, strnlen(host, 64)) + "\" errno " + std::to_string(host_errno);
    }
  }
  in_addr host_address;
  minnow_in_addr mine_address;
  std::memcpy(&host_address, address, 4);
  std::memcpy(&mine_address, address, 4);
  const std::string host_text = inet_ntoa(host_address);
  const std::string mine_text = minnow_inet_ntoa(mine_address);
  if (mine_text != host_text) return "inet_ntoa(" + hex(address, 4) + "): minnow " + mine_text + ", glibc " + host_text;
  return "";
}

// The readers on the text (which the caller may place against an unmapped
// page): inet_aton (with and without room for the address), inet_addr and
// inet_pton of each family give the same results, bytes and errno; an IPv6
// address read is then written back by both (writing).
inline std::string reading(const char *text) {
  const std::string quoted = std::string("\"") + text + "\"";
  int mine_errno, host_errno;
  in_addr host_address;
  minnow_in_addr mine_address;
  std::memset(&host_address, 0xa5, sizeof host_address);
  std::memset(&mine_address, 0xa5, sizeof mine_address);
  int m = minnow_side(mine_errno, [&] { return minnow_inet_aton(text, &mine_address); });
  int h = host_side(host_errno, [&] { return inet_aton(text, &host_address); });
  if (m != h || mine_errno != host_errno || std::memcmp(&mine_address, &host_address, 4) != 0)
    return "inet_aton(" + quoted + "): minnow " + std::to_string(m) + " " + hex(&mine_address, 4) +
           ", glibc " + std::to_string(h) + " " + hex(&host_address, 4);
  if (minnow_inet_aton(text, nullptr) != h) return "inet_aton(" + quoted + ", null)";
  const in_addr_t mine_value = minnow_side(mine_errno, [&] { return minnow_inet_addr(text); });
  const in_addr_t host_value = host_side(host_errno, [&] { return inet_addr(text); });
  if (mine_value != host_value || mine_errno != host_errno)
    return "inet_addr(" + quoted + "): minnow " + std::to_string(mine_value) + ", glibc " +
           std::to_string(host_value);
  for (const int family : {AF_INET, AF_INET6, AF_UNIX}) {
    unsigned char mine_bytes[16], host_bytes[16];
    std::memset(mine_bytes, 0xa5, sizeof mine_bytes);
    std::memset(host_bytes, 0xa5, sizeof host_bytes);
    m = minnow_side(mine_errno, [&] { return minnow_inet_pton(family, text, mine_bytes); });
    h = host_side(host_errno, [&] { return inet_pton(family, text, host_bytes); });
    if (m != h || mine_errno != host_errno || std::memcmp(mine_bytes, host_bytes, 16) != 0)
      return "inet_pton(" + std::to_string(family) + ", " + quoted + "): minnow " + std::to_string(m) +
             " " + hex(mine_bytes, 16) + " errno " + std::to_string(mine_errno) + ", glibc " +
             std::to_string(h) + " " + hex(host_bytes, 16) + " errno " + std::to_string(host_errno);
    if (family == AF_INET6 && h == 1) {
      const std::string written = writing(host_bytes);
      if (!written.empty()) return written;
    }
  }
  return "";
}

}  // namespace inet_compare
