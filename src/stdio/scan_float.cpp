// SPDX-License-Identifier: MIT
// The floating-point conversions of the scanner: %a %A %e %E %f %F %g %G
// into float, double and (with L, ll or q) the x87 long double. The text of
// the number is gathered byte by byte as glibc gathers it, then converted by
// strtof, strtod or strtold, so that the value is correctly rounded however
// many digits it has.
//
// scan() and the public scanning functions scanf, fscanf and sscanf live
// here too: naming any of them brings the floating-point conversions into
// the program, while a program linked with the integer-only entry point
// (-Wl,--wrap=sscanf, see bits/scan.h) links none of this object. The
// v-forms, which link the scanner's full copy as well, are vscanf.cpp's.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/parse_text.h"
#include <stdio.h>

#include "../internal/scanner.h"
#include "../internal/stream.h"
#include "minnow.h"
#include "../internal/allocate.h"

namespace minnow {
namespace {

// A heap block for texts that outgrow the stack, kept for the next one: the
// exact core's heap never takes memory back, so a new block for each long
// number would pile up there. A block outgrown is left where it is, not
// freed.
thread_local char *spare = nullptr;
thread_local size_t spare_size = 0;

// The text of a number, on the stack while it fits (any number a program
// prints with up to 17 or 21 significant digits does), then in the spare
// block, grown as needed. No digit is ever dropped.
struct Text {
  char local[256];
  char *data = local;
  size_t size = 0;
  size_t capacity = sizeof local;
  bool lost = false;  // a byte did not fit and no memory was left

  void add(int c) {
    if (size + 1 == capacity && !grow()) lost = true;  // room for the terminator
    if (!lost) data[size++] = static_cast<char>(c);
  }

  [[gnu::noinline]] bool grow() {
    const size_t want = capacity * 2;
    char *block = spare;
    if (spare_size < want) {
      block = static_cast<char *>(minnow::allocate(want));
      if (block == nullptr) return false;
      spare = block;
      spare_size = want;
    }
    if (data != block) memcpy(block, data, size);
    data = block;
    capacity = spare_size;
    return true;
  }
};

}  // namespace

Scanned scan_float(Source &s, int width, char length, void *dest) {
  Text t;
  int c = source_take(s, width);
  if (c < 0) return Scanned::no_input;
  size_t sign = 0;
  if (c == '+' || c == '-') {
    t.add(c);
    sign = 1;
    if ((c = source_take(s, width)) < 0) return Scanned::no_match;
  }
  const int lower = c | 0x20;
  if (lower == 'n' || lower == 'i') {
    // "nan", "inf" or "infinity" in any case. Once "infi" is read, the whole
    // word must follow. A byte that breaks the word stays consumed, as in
    // glibc.
    const char *const word = lower == 'n' ? "nan" : "infinity";
    for (size_t i = 0;;) {
      if ((c | 0x20) != word[i]) return Scanned::no_match;
      t.add(c);
      if (word[++i] == 0) break;
      c = source_take(s, width);
      if (i == 3 && (c | 0x20) != 'i') {  // "inf" alone
        if (c >= 0) source_unget(s);
        break;
      }
    }
  } else {
    // Digits with one point, then an exponent letter (e, or p after "0x")
    // with a sign and digits. glibc takes the letter after any digit and the
    // sign right after the letter, even when no digit follows them: strtod
    // then stops before them, and they are consumed all the same.
    char exponent = 'e';
    bool hex = false, digit = false, point = false, after_exponent = false;
    if (c == '0' && width != 0) {
      t.add(c);
      c = source_take(s, width);
      if (width != 0 && (c | 0x20) == 'x') {
        t.add(c);
        hex = true;
        exponent = 'p';
        c = source_take(s, width);
      } else {
        digit = true;
      }
    }
    for (; c >= 0; c = source_take(s, width)) {
      if (digit_value(static_cast<char>(c)) < (hex && !after_exponent ? 16u : 10u)) {
        t.add(c);
        digit = true;
      } else if (after_exponent && t.data[t.size - 1] == exponent && (c == '-' || c == '+')) {
        t.add(c);
      } else if (digit && !after_exponent && (c | 0x20) == exponent) {
        t.add(exponent);
        after_exponent = point = true;
      } else if (!point && c == '.') {
        t.add(c);
        point = true;
      } else {
        source_unget(s);
        break;
      }
    }
    // Nothing but a sign, or "0x" without a digit or point: no number.
    if (t.size == sign || (hex && t.size == 2 + sign)) return Scanned::no_match;
  }
  if (t.lost) return Scanned::no_memory;
  t.data[t.size] = 0;
  char *end;
  if (length == 'L' || length == 'q') {
    const long double v = strtold(t.data, &end);
    if (end != t.data && dest != nullptr) memcpy(dest, &v, 10);  // the x87 bytes, not the padding
  } else if (length == 'l' || length == 'j' || length == 'z' || length == 't') {
    const double v = strtod(t.data, &end);
    if (end != t.data && dest != nullptr) memcpy(dest, &v, sizeof v);
  } else {
    const float v = strtof(t.data, &end);
    if (end != t.data && dest != nullptr) memcpy(dest, &v, sizeof v);
  }
  return end == t.data ? Scanned::no_match : Scanned::converted;
}

int scan(Source &s, const char *format, va_list args) { return scan_with(s, format, args, scan_float); }

}  // namespace minnow

extern "C" {

int sscanf(const char *text, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow::string_scan(text, format, args, minnow::scan_float);
  va_end(args);
  return n;
}

int fscanf(FILE *f, const char *format, ...) {
  minnow::check_stream(f, "fscanf");
  va_list args;
  va_start(args, format);
  const int n = minnow::stream_scan(f, format, args, minnow::scan_float);
  va_end(args);
  return n;
}

int scanf(const char *format, ...) {
  va_list args;
  va_start(args, format);
  const int n = minnow::stream_scan(stdin, format, args, minnow::scan_float);
  va_end(args);
  return n;
}

}  // extern "C"
