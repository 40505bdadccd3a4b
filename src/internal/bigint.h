/* SPDX-License-Identifier: MIT */
// A small unsigned big integer for exact decimal-to-binary comparisons: 64-bit
// limbs, least significant first, a fixed capacity large enough for any
// long double decimal input the parser keeps (11,600 significant digits
// against powers of 5 and 2 of the long double range).
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace minnow {

struct BigInt {
  static constexpr int capacity = 720;  // 46,080 bits
  int size = 0;                         // limbs in use; the top one is nonzero
  uint64_t limb[capacity];

  void set(uint64_t v) {
    size = v != 0;
    limb[0] = v;
  }

  void set(unsigned __int128 v) {
    limb[0] = static_cast<uint64_t>(v);
    limb[1] = static_cast<uint64_t>(v >> 64);
    size = limb[1] != 0 ? 2 : limb[0] != 0;
  }

  // this = this * factor + addend
  void multiply_add(uint64_t factor, uint64_t addend) {
    uint64_t carry = addend;
    for (int i = 0; i < size; i++) {
      const unsigned __int128 p = static_cast<unsigned __int128>(limb[i]) * factor + carry;
      limb[i] = static_cast<uint64_t>(p);
      carry = static_cast<uint64_t>(p >> 64);
    }
    if (carry != 0 && size < capacity) limb[size++] = carry;
  }

  void multiply_power_of_5(int k) {
    constexpr uint64_t five_27 = 7450580596923828125u;  // 5^27, the largest below 2^64
    for (; k >= 27; k -= 27) multiply_add(five_27, 0);
    uint64_t rest = 1;
    while (k-- > 0) rest *= 5;
    if (rest != 1) multiply_add(rest, 0);
  }

  void shift_left(int bits) {
    if (size == 0 || bits == 0) return;
    const int limbs = bits / 64, rest = bits % 64;
    int top = size + limbs;
    if (top + 1 > capacity) top = capacity - 1;  // cannot happen within the parser's bounds
    limb[top] = 0;
    for (int i = size - 1; i >= 0; i--) {
      if (rest != 0) limb[i + limbs + 1] |= limb[i] >> (64 - rest);
      limb[i + limbs] = limb[i] << rest;
    }
    for (int i = 0; i < limbs; i++) limb[i] = 0;
    size = top + 1;
    while (size > 0 && limb[size - 1] == 0) size--;
  }

  // out = a * b (out must be neither)
  static void multiply(const BigInt &a, const BigInt &b, BigInt &out) {
    int n = a.size + b.size;
    if (n > capacity) n = capacity;  // cannot happen within the parser's bounds
    for (int i = 0; i < n; i++) out.limb[i] = 0;
    for (int i = 0; i < a.size; i++) {
      uint64_t carry = 0;
      for (int j = 0; j < b.size && i + j < n; j++) {
        const unsigned __int128 p =
            static_cast<unsigned __int128>(a.limb[i]) * b.limb[j] + out.limb[i + j] + carry;
        out.limb[i + j] = static_cast<uint64_t>(p);
        carry = static_cast<uint64_t>(p >> 64);
      }
      if (i + b.size < n) out.limb[i + b.size] = carry;
    }
    out.size = n;
    while (out.size > 0 && out.limb[out.size - 1] == 0) out.size--;
  }

  static int compare(const BigInt &a, const BigInt &b) {
    if (a.size != b.size) return a.size < b.size ? -1 : 1;
    for (int i = a.size - 1; i >= 0; i--)
      if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
  }
};

}  // namespace minnow
