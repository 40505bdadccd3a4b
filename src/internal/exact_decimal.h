/* SPDX-License-Identifier: MIT */
// The exact decimal expansion of m × 2^e for any double or x87 long double
// (m below 2^64, e from -16445 to 16320). Every binary fraction has a
// finite decimal expansion, so the digits end; %f, %e and %g round on them.
//
// The integer part is built in base 10^9 from m's integer bits, doubled e
// times; each limb gives nine digits. The fraction is a binary number of
// 64-bit limbs whose multiplication by 10^9 pushes out its next nine
// digits. Digits are made only as far as a conversion needs them, so a value
// far below 1 costs its leading zeros and the digits shown, not its whole
// expansion.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace minnow {

// The most digits exact_digits writes: a long double subnormal has up to
// 11,514 significant ones, in whole chunks of nine.
constexpr size_t exact_digits_room = 11540;

// Writes the digits of m × 2^e (m nonzero) into out in whole chunks of
// nine, from the first chunk with a nonzero digit, until keep + 1
// significant digits are there (keep counted from the decimal point when
// fixed) or the expansion ends. Returns where the significant digits
// start; n receives their count, point the decimal point (the value is
// 0.d1d2d3... × 10^point), rest whether a nonzero digit follows them.
// Inlined into its one caller, whose registers then hold its state.
[[gnu::always_inline]] inline char *exact_digits(uint64_t m, int e, char *out, long keep, bool fixed,
                                                 int &point, size_t &n, bool &rest) {
  constexpr uint32_t base = 1000000000;
  // Trailing zero bits only lengthen the work: m odd, e up by as many.
  const int trailing = __builtin_ctzll(m);
  m >>= trailing;
  e += trailing;
  const int bits = e < 0 ? -e : 0;  // below the point

  // The fraction, fraction[top .. end), most significant limb first, its
  // bits ending at the bottom of limb end - 1; what is above the limbs is
  // the integer part.
  uint64_t fraction[258];
  int end = (bits + 63) / 64, top = end;
  unsigned __int128 v = static_cast<unsigned __int128>(m) << (64 * end - bits);
  for (; top > 0 && v != 0; v >>= 64) fraction[--top] = static_cast<uint64_t>(v);

  // The integer part, least significant limb first: m's integer bits,
  // doubled e times (2^34 at a time: a limb times it, plus the carry, stays
  // below 2^64). 2^16384 has 4,933 digits.
  uint32_t limb[550];
  int count = 0;
  int left = e > 0 ? e : 0;
  for (uint64_t carry = static_cast<uint64_t>(v);;) {
    for (; carry != 0; carry /= base) limb[count++] = static_cast<uint32_t>(carry % base);
    if (left == 0) break;
    const int k = left < 34 ? left : 34;
    left -= k;
    for (int i = 0; i < count; i++) {
      carry += uint64_t{limb[i]} << k;
      limb[i] = static_cast<uint32_t>(carry % base);
      carry /= base;
    }
  }

  point = 9 * count;
  char *p = out;
  int zeros = 0;  // the first chunk's leading zeros
  for (;;) {
    uint32_t chunk;
    if (count > 0) {
      chunk = limb[--count];
    } else if (end > top) {
      // Times 10^9: the carry out of top starts the limb above it, or
      // leaves the fraction as the chunk.
      uint64_t carry = 0;
      for (int i = end - 1; i >= top; i--) {
        const unsigned __int128 product = static_cast<unsigned __int128>(fraction[i]) * base + carry;
        fraction[i] = static_cast<uint64_t>(product);
        carry = static_cast<uint64_t>(product >> 64);
      }
      chunk = 0;
      if (top > 0) {
        fraction[--top] = carry;
      } else {
        chunk = static_cast<uint32_t>(carry);
      }
      while (end > top && fraction[end - 1] == 0) end--;
    } else {
      break;
    }
    if (p == out && chunk == 0) {  // leading zeros of a value below 1
      point -= 9;
      continue;
    }
    for (int j = 8; j >= 0; j--) {
      p[j] = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
    if (p == out) {
      while (out[zeros] == '0') zeros++;
      point -= zeros;
    }
    p += 9;
    if (p - out - zeros > keep + (fixed ? point : 0)) break;
  }
  rest = end > top;
  for (int i = 0; i < count; i++) rest |= limb[i] != 0;
  n = static_cast<size_t>(p - out - zeros);
  return out + zeros;
}

}  // namespace minnow
