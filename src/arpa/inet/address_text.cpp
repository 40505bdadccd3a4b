// SPDX-License-Identifier: MIT
// arpa/inet.h: Internet addresses from text and to text. The readers follow
// glibc's rules exactly (they are the oracle of the tests): inet_aton's
// numbers-and-dots forms with C's bases, inet_pton's strict dotted decimal
// and RFC 4291's IPv6 forms; the writers give glibc's texts, RFC 5952's
// choices for IPv6 included.

#include <arpa/inet.h>
#include <errno.h>

#include "../../internal/decimal.h"

namespace {

constexpr int ipv4_size = 4;
constexpr int ipv6_size = 16;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of a hexadecimal digit, or -1.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One number of inet_aton's text, as strtoul reads it in base 0 from a
// digit: 0x and a hexadecimal digit start hexadecimal, another leading 0
// octal (the 0 alone when no octal digit follows), else decimal. Values
// past 32 bits stick at 2^32, which every caller refuses.
unsigned long read_c_number(const char *&p) {
  constexpr unsigned long too_big = 0x100000000ul;
  unsigned base = 10;
  if (p[0] == '0') {
    if ((p[1] == 'x' || p[1] == 'X') && hex_value(p[2]) >= 0) {
      base = 16;
      p += 2;
    } else {
      base = 8;
    }
  }
  unsigned long value = 0;
  for (;; p++) {
    const int digit = hex_value(*p);
    if (digit < 0 || static_cast<unsigned>(digit) >= base) return value;
    value = value * base + static_cast<unsigned>(digit);
    if (value > too_big) value = too_big;
  }
}

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// inet_aton's reading: up to three dotted byte parts, then a last part
// that fills the rest of the 32 bits; after it, the end of the text or
// white space. The address in host order.
bool read_numbers_and_dots(const char *p, uint32_t &address) {
  static const unsigned long last_limit[] = {0xffffffff, 0xffffff, 0xffff, 0xff};
  uint32_t high = 0;
  int parts = 0;
  unsigned long value;
  for (;;) {
    if (!is_digit(*p)) return false;
    value = read_c_number(p);
    if (*p != '.') break;
    if (parts == 3 || value > 0xff) return false;
    high |= static_cast<uint32_t>(value) << (24 - 8 * parts);
    parts++;
    p++;
  }
  if (*p != 0 && !is_space(*p)) return false;
  if (value > last_limit[parts]) return false;
  address = high | static_cast<uint32_t>(value);
  return true;
}

// inet_pton's IPv4 text from p to end: exactly four decimal parts from 0 to
// 255, without leading zeros or anything else.
bool read_dotted_decimal(const char *p, const char *end, unsigned char *bytes) {
  unsigned char parsed[ipv4_size];
  int parts = 0;
  bool in_part = false;
  unsigned value = 0;
  for (; p < end; p++) {
    if (is_digit(*p)) {
      if (in_part && value == 0) return false;  // a leading zero
      value = value * 10 + static_cast<unsigned>(*p - '0');
      if (value > 255) return false;
      if (!in_part) {
        if (++parts > ipv4_size) return false;
        in_part = true;
      }
      parsed[parts - 1] = static_cast<unsigned char>(value);
    } else if (*p == '.' && in_part && parts < ipv4_size) {
      in_part = false;
      value = 0;
    } else {
      return false;
    }
  }
  if (parts < ipv4_size || !in_part) return false;
  for (int i = 0; i < ipv4_size; i++) bytes[i] = parsed[i];
  return true;
}

// inet_pton's IPv6 text from p to end: groups of one to four hexadecimal
// digits between colons, at most one "::" standing for one or more zero
// groups, and optionally a dotted IPv4 address as the last 32 bits.
bool read_ipv6(const char *p, const char *end, unsigned char *bytes) {
  unsigned char parsed[ipv6_size] = {};
  int at = 0;         // bytes filled
  int gap = -1;       // where "::" stands, in bytes
  int digits = 0;     // of the current group
  unsigned value = 0;
  if (p == end) return false;
  if (*p == ':' && (++p == end || *p != ':')) return false;  // ':' only as "::"
  const char *group = p;
  while (p < end) {
    const char c = *p++;
    const int digit = hex_value(c);
    if (digit >= 0) {
      if (digits == 4) return false;
      value = value << 4 | static_cast<unsigned>(digit);
      digits++;
    } else if (c == ':') {
      group = p;
      if (digits == 0) {
        if (gap >= 0) return false;
        gap = at;
        continue;
      }
      if (p == end || at + 2 > ipv6_size) return false;
      parsed[at++] = static_cast<unsigned char>(value >> 8);
      parsed[at++] = static_cast<unsigned char>(value);
      digits = 0;
      value = 0;
    } else if (c == '.' && at + ipv4_size <= ipv6_size &&
               read_dotted_decimal(group, end, parsed + at)) {
      at += ipv4_size;
      digits = 0;
      break;
    } else {
      return false;
    }
  }
  if (digits > 0) {
    if (at + 2 > ipv6_size) return false;
    parsed[at++] = static_cast<unsigned char>(value >> 8);
    parsed[at++] = static_cast<unsigned char>(value);
  }
  if (gap >= 0) {
    if (at == ipv6_size) return false;  // "::" must stand for at least one group
    const int moved = at - gap;
    for (int i = 1; i <= moved; i++) {
      parsed[ipv6_size - i] = parsed[at - i];
      parsed[at - i] = 0;
    }
    at = ipv6_size;
  }
  if (at != ipv6_size) return false;
  for (int i = 0; i < ipv6_size; i++) bytes[i] = parsed[i];
  return true;
}

// Writers into a text buffer of the caller's; each returns the new end.
char *write_decimal(char *out, unsigned value) {
  char digits[3];  // value is a byte of an address
  for (size_t n = minnow::reversed_decimal(value, digits); n > 0;) *out++ = digits[--n];
  return out;
}

char *write_dotted(char *out, const unsigned char *bytes) {
  for (int i = 0; i < ipv4_size; i++) {
    if (i > 0) *out++ = '.';
    out = write_decimal(out, bytes[i]);
  }
  return out;
}

char *write_hex(char *out, unsigned value) {
  static const char digits[] = "0123456789abcdef";
  int shift = 12;
  while (shift > 0 && (value >> shift) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) *out++ = digits[(value >> shift) & 15];
  return out;
}

// The IPv6 text: the first longest run of two or more zero groups becomes
// "::"; an address whose first 96 bits are zero, or 80 zero bits then ffff,
// ends in its dotted IPv4 part (except :: and ::1 and the like, whose run
// reaches into the seventh group).
char *write_ipv6(char *out, const unsigned char *bytes) {
  unsigned groups[8];
  for (int i = 0; i < 8; i++) groups[i] = static_cast<unsigned>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
  int best = -1, best_length = 0;
  for (int i = 0; i < 8;) {
    if (groups[i] != 0) {
      i++;
      continue;
    }
    int length = 0;
    while (i + length < 8 && groups[i + length] == 0) length++;
    if (length > best_length) {
      best = i;
      best_length = length;
    }
    i += length;
  }
  if (best_length < 2) best = -1;
  for (int i = 0; i < 8; i++) {
    if (best >= 0 && i >= best && i < best + best_length) {
      if (i == best) *out++ = ':';
      continue;
    }
    if (i != 0) *out++ = ':';
    if (i == 6 && best == 0 && (best_length == 6 || (best_length == 5 && groups[5] == 0xffff)))
      return write_dotted(out, bytes + 12);
    out = write_hex(out, groups[i]);
  }
  if (best >= 0 && best + best_length == 8) *out++ = ':';
  return out;
}

}  // namespace

extern "C" int inet_aton(const char *text, struct in_addr *address) {
  uint32_t value;
  if (!read_numbers_and_dots(text, value)) return 0;
  if (address != nullptr) address->s_addr = __builtin_bswap32(value);
  return 1;
}

extern "C" in_addr_t inet_addr(const char *text) {
  uint32_t value;
  return read_numbers_and_dots(text, value) ? __builtin_bswap32(value) : INADDR_NONE;
}

extern "C" char *inet_ntoa(struct in_addr address) {
  static char text[sizeof "255.255.255.255"];
  *write_dotted(text, reinterpret_cast<const unsigned char *>(&address.s_addr)) = 0;
  return text;
}

extern "C" int inet_pton(int family, const char *__restrict text, void *__restrict address) {
  const char *end = text;
  while (*end != 0) end++;
  unsigned char *const bytes = static_cast<unsigned char *>(address);
  if (family == AF_INET) return read_dotted_decimal(text, end, bytes) ? 1 : 0;
  if (family == AF_INET6) return read_ipv6(text, end, bytes) ? 1 : 0;
  errno = EAFNOSUPPORT;
  return -1;
}

extern "C" const char *inet_ntop(int family, const void *__restrict address,
                                 char *__restrict text, socklen_t size) {
  char built[INET6_ADDRSTRLEN];
  const unsigned char *const bytes = static_cast<const unsigned char *>(address);
  char *end;
  if (family == AF_INET) {
    end = write_dotted(built, bytes);
  } else if (family == AF_INET6) {
    end = write_ipv6(built, bytes);
  } else {
    errno = EAFNOSUPPORT;
    return nullptr;
  }
  *end++ = 0;
  const size_t length = static_cast<size_t>(end - built);
  if (length > size) {
    errno = ENOSPC;
    return nullptr;
  }
  for (size_t i = 0; i < length; i++) text[i] = built[i];
  return text;
}
