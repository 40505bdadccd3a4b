/* SPDX-License-Identifier: MIT */
// A fuzz input read a byte at a time, zeros once it runs out: the targets
// that build their calls directive by directive draw from it.
#pragma once

#include <cstddef>
#include <cstdint>

struct Reader {
  const uint8_t *data;
  size_t size;
  uint8_t byte() {
    if (size == 0) return 0;
    size--;
    return *data++;
  }
  // A little-endian number of that many bytes.
  uint64_t bits(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; i++) v |= static_cast<uint64_t>(byte()) << (8 * i);
    return v;
  }
};
