/* SPDX-License-Identifier: MIT */
// Shared by the fuzz targets: memory that ends (or begins) at an unmapped
// page, and the decoding of a fuzz input into a format and its arguments.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "guard.h"
#include "model.h"

// A guarded area reused across runs, room for any input.
struct Arena : GuardedArea {
  Arena() : GuardedArea(1 << 16) {}
};

// A fuzz input: the format is the bytes before the first zero byte; the
// bytes after it give each argument 8 bytes (missing bytes are zero). A %s
// argument picks one of a few strings, or the null pointer.
struct FormatCase {
  std::string format;
  std::vector<model::Piece> pieces;
  std::vector<model::Argument> arguments;
  static constexpr size_t max_arguments = 16;
  long slots[max_arguments] = {};  // what is passed, in order
};

inline bool decode(const uint8_t *data, size_t size, bool printf_scan, FormatCase &c) {
  static const std::string long_text(300, 'w');
  static const char *const strings[] = {"", "a", "Hello", "十进制", "%d%s%", long_text.c_str(), nullptr};
  const uint8_t *end = static_cast<const uint8_t *>(std::memchr(data, 0, size));
  const size_t format_size = end ? static_cast<size_t>(end - data) : size;
  c.format.assign(reinterpret_cast<const char *>(data), format_size);
  c.pieces = printf_scan ? model::scan_printf(c.format) : model::scan_sprintf(c.format);
  const uint8_t *rest = data + format_size;
  const size_t rest_size = size - format_size;
  size_t k = 0;
  for (const model::Piece &p : c.pieces) {
    if (!p.takes_argument()) continue;
    if (k == FormatCase::max_arguments) return false;
    long value = 0;
    for (size_t b = 0; b < 8; b++) {
      const size_t at = 8 * k + b + 1;  // skip the zero byte that ends the format
      if (at < rest_size) value |= static_cast<long>(rest[at]) << (8 * b);
    }
    model::Argument a;
    if (p.kind == model::Piece::string) {
      a.text = strings[static_cast<unsigned long>(value) % (sizeof strings / sizeof *strings)];
      c.slots[k] = reinterpret_cast<long>(a.text);
    } else {
      a.number = value;
      c.slots[k] = value;
    }
    c.arguments.push_back(a);
    k++;
  }
  return true;
}

// Calls a formatter with all sixteen slots; each is a full 64-bit argument,
// which the x86-64 calling convention lets an int or pointer directive read.
template <class F>
int call_with_slots(F f, const long *s) {
  return f(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12],
           s[13], s[14], s[15]);
}
