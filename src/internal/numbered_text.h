/* SPDX-License-Identifier: MIT */
// "Prefix N": a fixed text followed by an int in decimal, the form of the
// texts given for numbers without one of their own ("Unknown error 200",
// "Unknown signal 99", "Real-time signal 3").
#pragma once

#include <stddef.h>

#include "decimal.h"

namespace minnow {

// Room for the longest number (INT_MIN) and the terminator after a prefix.
constexpr size_t number_room = sizeof "-2147483648";

// Writes prefix, n in decimal and a terminator to out; returns the length.
inline size_t numbered_text(const char *prefix, int n, char *out) {
  char digits[11];
  size_t count = reversed_decimal(n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n), digits);
  if (n < 0) digits[count++] = '-';
  size_t length = 0;
  for (; prefix[length] != 0; length++) out[length] = prefix[length];
  while (count != 0) out[length++] = digits[--count];
  out[length] = 0;
  return length;
}

}  // namespace minnow
