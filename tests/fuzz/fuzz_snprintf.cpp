// SPDX-License-Identifier: MIT
// snprintf against glibc's on directives built from the fuzz input: each
// input byte picks a part (flags, width, precision, length, conversion,
// argument bits), so every input is a well-formed call. Each directive is
// formatted between literal text into a buffer of a size the input picks,
// the format ending right before an unmapped page; output, terminator,
// result and errno must be glibc's. A plain directive (no flag, width or
// precision; d i u o x X bare or with l, ll, j, z, t; c s %) goes through
// the plain entry point too, where stdio.h sends plain literal formats.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "errno_marker.h"
#include "fuzz_reader.h"
#include "guard.h"
#include "minnow_renamed.h"

namespace {

enum Kind { int_arg, long_arg, double_arg, long_double_arg, string_arg, pointer_arg, no_arg };

struct Directive {
  std::string text;
  Kind kind = no_arg;
  int stars[2] = {};
  int star_count = 0;
  long long integer = 0;
  double real = 0;
  long double extended = 0;
  const char *string = nullptr;
  bool plain = false;
};

// No flag, width or precision: an integer conversion bare or with l, ll, j,
// z or t, or a bare c, s or %.
bool is_plain(const std::string &text) {
  const char conversion = text.back();
  const std::string between = text.substr(1, text.size() - 2);
  if (std::strchr("diouxX", conversion))
    for (const char *length : {"", "l", "ll", "j", "z", "t"})
      if (between == length) return true;
  return std::strchr("cs%", conversion) && between.empty();
}

Directive make(Reader &in) {
  static const std::string long_text(600, 'w');
  static const char *const strings[] = {"", "a", "Hello", "十进制", "%d", long_text.c_str(), nullptr};
  static const int small_widths[] = {0, 1, 2, 5, 8, 12, 20, 33};
  Directive d;
  d.text = "%";
  const uint8_t flags = in.byte();
  for (int i = 0; i < 5; i++)
    if (flags & (1u << i)) d.text += "-+ #0"[i];
  const uint8_t width = in.byte();
  if (width % 4 == 1) d.text += std::to_string(small_widths[(width >> 2) % 8]);
  if (width % 4 == 2) {
    d.text += "*";
    d.stars[d.star_count++] = static_cast<int8_t>(in.byte()) / 3;
  }
  const uint8_t precision = in.byte();
  if (precision % 5 == 1) d.text += "." + std::to_string((precision >> 3) % 24);
  if (precision % 5 == 2) d.text += "." + std::to_string((precision >> 3) * 37);  // up to 1147
  if (precision % 5 == 3) {
    d.text += ".*";
    d.stars[d.star_count++] = static_cast<int8_t>(in.byte()) / 3;
  }
  static const char conversions[] = "diouxXcspfFeEgGaA%";
  const char conversion = conversions[in.byte() % (sizeof conversions - 1)];
  const uint8_t length = in.byte();
  if (std::strchr("diouxX", conversion)) {
    static const char *const lengths[] = {"", "hh", "h", "l", "ll", "j", "z", "t"};
    d.text += lengths[length % 8];
    d.kind = length % 8 < 3 ? int_arg : long_arg;
    d.integer = static_cast<long long>(in.bits(8));
    if (length & 0x80) d.integer >>= (length >> 3) % 64;  // small values too
  } else if (std::strchr("fFeEgGaA", conversion)) {
    const uint64_t bits = in.bits(8);
    std::memcpy(&d.real, &bits, 8);
    if (length & 1) {
      d.text += "L";
      d.kind = long_double_arg;
      // A valid x87 encoding: the explicit leading bit agrees with the exponent.
      uint16_t exponent = static_cast<uint16_t>(in.bits(2));
      uint64_t significand = bits;
      if ((exponent & 0x7fff) != 0) significand |= uint64_t{1} << 63;
      else significand &= ~(uint64_t{1} << 63);
      if (length & 2) {
        d.extended = static_cast<long double>(d.real) * (1 + static_cast<long double>(bits % 1000) / 3);
      } else {
        unsigned char raw[16] = {};
        std::memcpy(raw, &significand, 8);
        std::memcpy(raw + 8, &exponent, 2);
        std::memcpy(&d.extended, raw, sizeof d.extended);
      }
    } else {
      d.kind = double_arg;
      if (length & 2) d.real = static_cast<double>(static_cast<int64_t>(bits) >> (bits % 64)) / (1 + bits % 1000);
    }
  } else if (conversion == 's') {
    d.kind = string_arg;
    d.string = strings[in.byte() % 7];
  } else if (conversion == 'p') {
    d.kind = pointer_arg;
    d.integer = static_cast<long long>(in.bits(8)) >> (in.byte() % 64);
  } else if (conversion == 'c') {
    d.kind = int_arg;
    d.integer = in.byte();
  }
  d.text += conversion;
  d.plain = is_plain(d.text);
  return d;
}

template <class F>
int call(const Directive &d, F f) {
  // A variadic call needs its argument count and types fixed at compile time, so the star count is
  // branched on below and the kind here.
  auto with = [&](auto... stars) {
    switch (d.kind) {
      case int_arg: return f(stars..., static_cast<int>(d.integer));
      case long_arg: return f(stars..., d.integer);
      case double_arg: return f(stars..., d.real);
      case long_double_arg: return f(stars..., d.extended);
      case string_arg: return f(stars..., d.string);
      case pointer_arg: return f(stars..., reinterpret_cast<void *>(d.integer));
      default: return f(stars...);
    }
  };
  if (d.star_count == 0) return with();
  if (d.star_count == 1) return with(d.stars[0]);
  return with(d.stars[0], d.stars[1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static GuardedArea format_area(1 << 12), output_area(1 << 14);
  static char host[1 << 14];
  Reader in{data, size};
  // The formats are made from the fuzz input.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
  const int directives = 1 + in.byte() % 4;
  for (int i = 0; i < directives; i++) {
    const Directive d = make(in);
    const std::string format = "<" + d.text + ">";
    const char *f = format_area.place(format + '\0');
    int mine_errno, host_errno;
    const int h = host_side(host_errno, [&] {
      return call(d, [&](auto... a) { return snprintf(host, sizeof host, f, a...); });
    });
    if (h < 0 || h >= static_cast<int>(sizeof host)) continue;
    // A buffer that ends at the guard page: room for all, or cut short.
    const size_t room = in.byte() % 4 == 0 ? in.byte() % (h + 2) : h + 1;
    for (const bool plain : {false, true}) {
      if (plain && !d.plain) break;
      char *dest = output_area.place(std::string(room, '#'));
      const int m = minnow_side(mine_errno, [&] {
        return call(d, [&](auto... a) {
          char *to = room ? dest : nullptr;
          return plain ? minnow___minnow_snprintf_plain(to, room, f, a...) : minnow_snprintf(to, room, f, a...);
        });
      });
      const size_t stored = room == 0 ? 0 : (room - 1 < static_cast<size_t>(h) ? room - 1 : h);
      if (m != h || std::memcmp(dest, host, stored) != 0 || (room != 0 && dest[stored] != 0) ||
          mine_errno != host_errno) {
        std::fprintf(stderr, "snprintf%s differs from glibc on \"%s\" (room %zu): minnow %d \"%.*s\" errno %d, glibc %d \"%s\" errno %d\n",
                     plain ? " (plain)" : "", format.c_str(), room, m, static_cast<int>(stored), dest, mine_errno, h, host, host_errno);
        std::abort();
      }
    }
  }
#pragma GCC diagnostic pop
  return 0;
}
