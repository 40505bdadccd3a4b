// SPDX-License-Identifier: MIT
// The plain directives and the entry points that use them: bits/format.h
// sends a call whose format is a literal with plain directives only here,
// where the compiler has checked that: %d %i %u %o %x %X with no length or
// l, ll, z, j, t, and %c %s %%, none with a flag, width or precision. They
// run the one formatter, but link neither its complete directives nor the
// floating-point conversions: a program whose formats are all plain carries
// none of that code. Each plain directive prints what the complete one
// prints for it, byte for byte.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/sink.h"

namespace minnow {
namespace {

// The plain conversions, each at its index: signed decimal, unsigned
// decimal, octal, hexadecimal (the integers, which may carry a length),
// then a byte, a string and the percent sign; and the integers' bases.
constexpr char plain_kinds[] = "diuoxXcs%";
constexpr int unsigned_kind = 2, byte_kind = 6, string_kind = 7, percent_kind = 8;
constexpr unsigned char plain_bases[] = {10, 10, 10, 8, 16, 16};

}  // namespace

const char *plain_directive(Sink &s, const char *p, va_list *args) {
  // The length (l, ll, z, j and t all take 64 bits, none 32), then the
  // letter.
  unsigned bits = 32;
  if (*p == 'l' || *p == 'z' || *p == 'j' || *p == 't') {
    if (p[0] == 'l' && p[1] == 'l') p++;
    p++;
    bits = 64;
  }
  const int kind = find(plain_kinds, *p);
  // Nothing else reaches a plain entry point: the compiler checked its format.
  if (kind < 0 || (bits == 64 && kind >= byte_kind)) __builtin_trap();
  char digits[24];  // 22 octal digits and a sign at most
  char *const end = digits + sizeof digits;
  const char *text = "%";
  size_t n = 1;
  if (kind < percent_kind) {
    uint64_t v = next_word(*args);
    text = digits;
    digits[0] = static_cast<char>(v);
    if (kind == string_kind) {
      text = reinterpret_cast<const char *>(v);
      if (text == nullptr) text = null_string;
      n = 0;
      while (text[n] != 0) n++;
    } else if (kind < byte_kind) {
      const bool is_signed = kind < unsigned_kind;
      v = narrowed(v, bits, is_signed);
      const bool negative = is_signed && static_cast<int64_t>(v) < 0;
      if (negative) v = 0 - v;
      char *q = digits_before(end, v, plain_bases[kind], *p == 'X' ? 0 : 32);
      if (negative) *--q = '-';
      text = q;
      n = static_cast<size_t>(end - q);
    }
  }
  sink_put(s, text, n);
  return p + 1;
}

}  // namespace minnow

extern "C" {

[[gnu::target("general-regs-only")]] int __minnow_snprintf_plain(char *dest, size_t size,
                                                                 const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = minnow::bounded_format(dest, size, fmt, args, minnow::plain_directive, false);
  va_end(args);
  return n;
}

}  // extern "C"
