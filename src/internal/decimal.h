/* SPDX-License-Identifier: MIT */
// The decimal digits of an unsigned number, for the writers that put a
// number in text without the formatting engine (assert's line, the C++
// runtime's messages, inet_ntop, strftime, the "Unknown error N" texts).
#pragma once

#include <stddef.h>

namespace minnow {

// Stores value's decimal digits in digits, least significant first, and
// returns how many (at least 1: zero is "0"); the caller writes them out
// from digits[count - 1] down. digits must have room for every digit of
// value: 20 for any 64-bit number, 10 for 32 bits.
template <typename Unsigned>
inline size_t reversed_decimal(Unsigned value, char *digits) {
  size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return count;
}

}  // namespace minnow
