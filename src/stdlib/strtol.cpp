// SPDX-License-Identifier: MIT
// strtol and its kin: one parser for every integer width and signedness.
// Out-of-range values saturate and set errno to ERANGE; an invalid base
// converts nothing and sets EINVAL, as in glibc. Any other call leaves errno
// as it was, one that finds no digit included (POSIX allows EINVAL there,
// glibc sets nothing).

#include <errno.h>
#include <stdint.h>

#include "../internal/parse_text.h"
#include "minnow.h"
#include "inttypes.h"

namespace minnow {
namespace {

// Parses an integer whose magnitude may reach `limit` when positive and
// `limit_negative` when negative (for unsigned types both are the maximum,
// and a negative result is the magnitude negated modulo 2^64, as C says).
// The value is returned as a 64-bit pattern, saturated on overflow (an
// unsigned overflow is the maximum whatever the sign).
uint64_t parse_integer(const char *text, char **end, int base, uint64_t limit,
                       uint64_t limit_negative) {
  const char *p = skip_space(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (base < 0 || base == 1 || base > 36) {
    if (end != nullptr) *end = const_cast<char *>(text);
    errno = EINVAL;
    return 0;
  }
  // "0x" counts only when a hexadecimal digit follows; else the 0 alone is
  // the number and the x is where parsing stopped.
  if ((base == 0 || base == 16) && p[0] == '0' && (p[1] | 0x20) == 'x' && digit_value(p[2]) < 16) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    base = p[0] == '0' ? 8 : 10;
  }
  const uint64_t bound = negative ? limit_negative : limit;
  const uint64_t b = static_cast<uint64_t>(base);
  const char *digits = p;
  uint64_t value = 0;
  bool over = false;
  for (unsigned d; (d = digit_value(*p)) < b; p++) {
    // value * b + d > bound, without overflowing.
    if (value > (bound - d) / b) over = true;
    else value = value * b + d;
  }
  if (end != nullptr) *end = const_cast<char *>(p == digits ? text : p);
  if (over) {
    errno = ERANGE;
    return negative && limit != limit_negative ? 0 - bound : bound;
  }
  return negative ? 0 - value : value;
}

constexpr uint64_t i64_max = INT64_MAX;
constexpr uint64_t i64_min_magnitude = uint64_t{1} << 63;

}  // namespace
}  // namespace minnow

using namespace minnow;

extern "C" {

long strtol(const char *text, char **end, int base) {
  return static_cast<long>(parse_integer(text, end, base, i64_max, i64_min_magnitude));
}

long long strtoll(const char *text, char **end, int base) {
  return static_cast<long long>(parse_integer(text, end, base, i64_max, i64_min_magnitude));
}

intmax_t strtoimax(const char *text, char **end, int base) {
  return static_cast<intmax_t>(parse_integer(text, end, base, i64_max, i64_min_magnitude));
}

unsigned long strtoul(const char *text, char **end, int base) {
  return parse_integer(text, end, base, UINT64_MAX, UINT64_MAX);
}

unsigned long long strtoull(const char *text, char **end, int base) {
  return parse_integer(text, end, base, UINT64_MAX, UINT64_MAX);
}

uintmax_t strtoumax(const char *text, char **end, int base) {
  return parse_integer(text, end, base, UINT64_MAX, UINT64_MAX);
}

// atoi: strtol's value cut to int, as glibc does (C leaves an unrepresentable
// value undefined); like glibc's, it sets ERANGE where strtol does.
int atoi(const char *text) { return static_cast<int>(strtol(text, nullptr, 10)); }

long atol(const char *text) { return strtol(text, nullptr, 10); }

long long atoll(const char *text) { return strtoll(text, nullptr, 10); }

}  // extern "C"
