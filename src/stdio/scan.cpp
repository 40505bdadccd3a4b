// SPDX-License-Identifier: MIT
// The standard layer's one scanner: every function that scans (sscanf and
// vsscanf, and the stream functions on top of scan()) runs its format
// through scan_with() over a source. Integer, character, string, set, count
// and pointer conversions live here; the floating-point ones are
// scan_float's, in an object of its own (see scanner.h).
//
// The results and the stored bytes are glibc's, including its choices where
// C leaves room (bits/scan.h lists them): integers are gathered as glibc
// gathers them and converted by strtol or strtoul, so that an out-of-range
// value saturates as there and then keeps the bytes of its type.
//
// The source keeps one byte of pushback, the byte just read, which is all
// that scanning needs: a conversion reads until a byte does not belong to
// it and puts that byte back, and never reads past its width.

#include <errno.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/parse_text.h"
#include "../internal/scanner.h"
#include "minnow.h"

namespace minnow {
namespace {

// Stores the low size bytes of v at where (x86-64 is little-endian).
void store(void *where, uint64_t v, unsigned size) { __builtin_memcpy(where, &v, size); }

// A decimal number of the format: a width, or -1 when it does not fit an
// int, as glibc reads it.
int read_number(const char *&f) {
  int n = 0;
  for (unsigned d; (d = static_cast<unsigned>(*f - '0')) < 10; f++)
    if (n >= 0) n = n > (INT32_MAX - static_cast<int>(d)) / 10 ? -1 : n * 10 + static_cast<int>(d);
  return n;
}

// Reads an integer in base (0: by its prefix, as %i), as glibc does: a sign,
// then "0x" (base 16 or 0) or a leading 0 (base 0 takes octal), then digits.
// The text goes to strtol or strtoul; leading zeros are left out of it and
// digits past 24 significant ones too, since 24 digits overflow 64 bits in
// every base from 8 up and the result is then the saturated one either way.
// %p (pointer) also reads glibc's "(nil)" as 0.
Scanned scan_integer(Source &s, int width, unsigned base, bool is_signed, bool pointer,
                     uint64_t &value) {
  char text[32];
  size_t n = 0;
  const int limit = width;
  int c = source_take(s, width);
  if (c < 0) return Scanned::no_input;
  if (c == '+' || c == '-') {
    text[n++] = static_cast<char>(c);
    c = source_take(s, width);
  }
  const size_t first = n;
  if (c == '0') {
    text[n++] = '0';
    c = source_take(s, width);
    if ((c | 0x20) == 'x' && (base == 0 || base == 16)) {
      base = 16;
      c = source_take(s, width);
    } else if (base == 0) {
      base = 8;
    }
  }
  if (base == 0) base = 10;
  for (; c >= 0 && digit_value(static_cast<char>(c)) < base; c = source_take(s, width)) {
    if (n - first == 1 && text[first] == '0') n--;  // a leading zero adds nothing
    if (n - first < 24) text[n++] = static_cast<char>(c);
  }
  if (n == first) {  // no digit
    if (pointer && n == 0 && c == '(' && (limit < 0 || limit >= 5)) {
      static constexpr char nil[] = "nil)";
      int i = 0;
      while (i < 4 && (c = source_get(s)) >= 0 && (i < 3 ? c | 0x20 : c) == nil[i]) i++;
      if (i == 4) {
        value = 0;
        return Scanned::converted;
      }
    }
    if (c >= 0) source_unget(s);
    return Scanned::no_match;
  }
  if (c >= 0) source_unget(s);
  text[n] = 0;
  const int b = static_cast<int>(base);
  value = is_signed ? static_cast<uint64_t>(strtol(text, nullptr, b)) : strtoul(text, nullptr, b);
  return Scanned::converted;
}

// Stores one byte of %c, %s or %[ at at (moving it on), unless at is null:
// a char, or with wide a wchar_t, which only ASCII bytes make (false for
// any other).
bool put(char *&at, int c, bool wide) {
  if (wide) {
    if (c > 127) return false;
    if (at != nullptr) {
      store(at, static_cast<uint64_t>(c), sizeof(wchar_t));
      at += sizeof(wchar_t);
    }
  } else if (at != nullptr) {
    *at++ = static_cast<char>(c);
  }
  return true;
}

// A %[ set: the members as 256 bits, read from the format after "[" as glibc
// reads it. The format past the closing ], or nullptr when there is none.
const char *read_set(const char *f, uint64_t (&members)[4]) {
  auto add = [&](unsigned c) { members[c / 64] |= uint64_t{1} << (c % 64); };
  if (*f == ']' || *f == '-') add(static_cast<unsigned char>(*f++));  // first: a member
  for (unsigned char c; (c = static_cast<unsigned char>(*f++)) != ']';) {
    if (c == 0) return nullptr;
    const unsigned char before = static_cast<unsigned char>(f[-2]), after = static_cast<unsigned char>(*f);
    if (c == '-' && after != 0 && after != ']' && before <= after) {
      for (unsigned x = before; x < after; x++) add(x);  // a range; after is added next
    } else {
      add(c);
    }
  }
  return f;
}

// What a floating-point conversion meets in a call through the integer-only
// entry point: the program was linked without the floating-point scanner,
// so it ends loudly rather than leaving the argument unset.
[[gnu::noinline, gnu::cold]] void float_absent() {
  static const char message[] = "minnow: %f read without floating point\n";
  write(2, message, sizeof message - 1);
  exit(127);
}

}  // namespace

int scan_with(Source &s, const char *f, va_list args, FloatScanner *floats) {
  // The caller's list itself (see format()).
  va_list &ap = *reinterpret_cast<va_list *>(args);
  int done = 0;       // assignments made
  bool skip = false;  // white space in the format: skip the input's before the next directive
  for (;;) {
    const unsigned fc = static_cast<unsigned char>(*f);
    if (fc == 0) break;
    f++;
    if (is_space(fc)) {
      skip = true;
      continue;
    }
    int c;
    if (fc != '%') {  // an ordinary byte matches itself
      c = source_get(s);
      if (skip) {
        while (c >= 0 && is_space(static_cast<unsigned>(c))) c = source_get(s);
        skip = false;
      }
      if (c < 0) goto input_failure;
      if (static_cast<unsigned>(c) != fc) {
        source_unget(s);
        return done;
      }
      continue;
    }

    // The directive: %[*][width][length]letter. A number followed by $ is a
    // position, which minnow does not take; after a number no flag follows.
    bool suppress = false;
    int width;
    if (*f - '0' >= 0 && *f - '0' < 10) {
      width = read_number(f);
      if (*f == '$') return done;
    } else {
      for (; *f == '*' || *f == '\'' || *f == 'I'; f++) suppress |= *f == '*';
      width = read_number(f);
    }
    if (width == 0) width = -1;  // none
    char length = *f;
    if (length == 'h' || length == 'l' || length == 'q' || length == 'L' || length == 'j' ||
        length == 'z' || length == 't') {
      f++;
      if ((length == 'h' || length == 'l') && *f == length) {
        f++;
        length = length == 'h' ? 'H' : 'q';
      }
    } else {
      length = 0;
    }
    const char letter = *f;
    if (letter == 0) return done;
    f++;
    // Integer stores: hh 1 byte, h 2, none 4, every other length 8. Every
    // other length also makes %c, %s and %[ wide.
    const unsigned size = length == 'H' ? 1 : length == 'h' ? 2 : length == 0 ? 4 : 8;
    const bool wide = size == 8 || letter == 'C' || letter == 'S';

    if (skip || (letter != '[' && letter != 'c' && letter != 'C' && letter != 'n')) {
      do c = source_get(s);
      while (c >= 0 && is_space(static_cast<unsigned>(c)));
      if (c >= 0) source_unget(s);
      skip = false;
    }
    if (letter == '%') {
      c = source_get(s);
      if (c < 0) goto input_failure;
      if (c != '%') {
        source_unget(s);
        return done;
      }
      continue;
    }

    void *const dest = suppress ? nullptr : va_arg(ap, void *);
    char *at = static_cast<char *>(dest);
    Scanned result = Scanned::converted;
    switch (letter) {
      case 'n':
        if (dest != nullptr) store(dest, source_count(s), size);
        continue;
      case 'd':
      case 'i':
      case 'u':
      case 'o':
      case 'x':
      case 'X':
      case 'p': {
        const unsigned base = letter == 'd' || letter == 'u' ? 10 : letter == 'i' ? 0 : letter == 'o' ? 8 : 16;
        uint64_t v = 0;
        result = scan_integer(s, width, base, letter == 'd' || letter == 'i', letter == 'p', v);
        if (result == Scanned::converted && dest != nullptr) store(dest, v, letter == 'p' ? 8 : size);
        break;
      }
      case 'a':
      case 'A':
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
        if (floats == nullptr) float_absent();
        result = floats(s, width, length, dest);
        break;
      case 'c':
      case 'C':
        // width bytes (1 without a width), or fewer at the end of input.
        if ((c = source_get(s)) < 0) goto input_failure;
        do {
          if (!put(at, c, wide)) goto encoding_failure;
        } while (--width > 0 && (c = source_get(s)) >= 0);
        break;
      case 's':
      case 'S':
      case '[': {
        // %s: bytes up to white space; %[: bytes of the set (or, after ^,
        // outside it); at least one, at most width.
        uint64_t members[4] = {};
        bool outside = true;  // %s: anything but white space
        if (letter == '[') {
          outside = *f == '^';
          f = read_set(f + outside, members);
          if (f == nullptr) return done;
        } else {
          members[0] = 0x100003e00;  // space, \t to \r
        }
        if ((c = source_get(s)) < 0) goto input_failure;
        bool any = false;
        for (;;) {
          const unsigned u = static_cast<unsigned>(c);
          if (((members[u / 64] >> (u % 64)) & 1) == outside) {
            source_unget(s);
            break;
          }
          if (!put(at, c, wide)) goto encoding_failure;
          any = true;
          if ((width > 0 && --width == 0) || (c = source_get(s)) < 0) break;
        }
        if (!any) return done;
        put(at, 0, wide);
        break;
      }
      default:
        return done;
    }
    if (result == Scanned::no_match) return done;
    if (result == Scanned::no_input) goto input_failure;
    if (result == Scanned::no_memory) {
      errno = ENOMEM;
      return -1;
    }
    if (dest != nullptr) done++;
  }
  if (skip) {  // white space ends the format: it takes the input's white space too
    int c;
    do c = source_get(s);
    while (c >= 0 && is_space(static_cast<unsigned>(c)));
    if (c >= 0) source_unget(s);
  }
  return done;

input_failure:
  return done == 0 ? -1 : done;
encoding_failure:
  errno = EILSEQ;
  return done;
}

int string_scan(const char *text, const char *format, va_list args, FloatScanner *floats) {
  Source s;
  s.start = s.pos = reinterpret_cast<const unsigned char *>(text);
  s.end = s.start + strlen(text);
  s.before = 0;
  s.refill = nullptr;
  s.failed = false;
  return scan_with(s, format, args, floats);
}

}  // namespace minnow

// The integer-only entry point, which a program that scans integers only
// links in place of sscanf with the linker's -Wl,--wrap=sscanf: the linker
// then turns each reference to sscanf into one to __wrap_sscanf, an alias of
// this. It saves no vector registers, and a floating-point conversion that
// reaches it ends the program loudly.
extern "C" {

[[gnu::target("general-regs-only")]] int __minnow_sscanf_int(const char *text, const char *format,
                                                             ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow::string_scan(text, format, args, nullptr);
  va_end(args);
  return n;
}

int __wrap_sscanf(const char *text, const char *format, ...)
    __attribute__((alias("__minnow_sscanf_int")));

}  // extern "C"
