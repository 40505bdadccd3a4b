// SPDX-License-Identifier: MIT
// The floating-point conversions of the formatter: %f %F %e %E %g %G %a %A,
// for double and (with L) the x87 80-bit long double. Decimal conversions
// print the exact decimal expansion of the binary value, rounded to the
// precision in the rounding mode (to nearest with ties to even unless
// fenv.h set another), as glibc does; %a prints glibc's hexadecimal forms,
// rounded the same way.
//
// The conversion is compiled twice, each copy in an object of its own:
// format_float.cpp's rounds to nearest and is weak, format_rounding.cpp's
// reads the rounding mode and takes its place in a program that links its
// object. fenv.h's functions that can set the rounding mode
// (fenv/fesetround.cpp) name that object, so a program that can leave
// round-to-nearest through fenv.h formats in every mode as glibc does, and
// every other program carries neither the directed rules nor the read of
// the mode. A program that sets the mode with its own asm, without fenv.h,
// gets digits rounded to nearest.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/exact_decimal.h"
#include "../internal/sink.h"
#include "minnow.h"

// The conversion, rounding as the program can (see above): format_float.cpp
// reaches it from __minnow_format_float, the name the formatter calls.
extern "C" void __minnow_format_float_rounded(minnow::Sink &s, const minnow::Conversion &c,
                                              va_list *args);

namespace minnow {
// Internal to each object that includes it: each compiles its own copy.
namespace {

// Digits from..from+n of a value whose significant digits are d[0..stored):
// zeros before and after them.
void put_digits(Sink &s, const char *d, long stored, long from, long n) {
  const long before = from < 0 ? (-from < n ? -from : n) : 0;
  if (before != 0) sink_fill(s, '0', static_cast<size_t>(before));
  from += before;
  n -= before;
  long taken = stored - from;
  taken = taken < 0 ? 0 : taken < n ? taken : n;
  sink_put(s, d + from, static_cast<size_t>(taken));
  if (n != taken) sink_fill(s, '0', static_cast<size_t>(n - taken));
}

// How the digits dropped from a value change the ones kept: to nearest
// with ties to even, away from zero whenever a dropped digit is nonzero
// (upward for a positive value, downward for a negative one), or never
// (toward zero).
enum class Rounding { nearest, away, truncate };

// The first `keep` of the value's significant digits, rounded as `how`
// says, in d: the n written there, then more when rest. The number of
// digits kept (n when the expansion ends first, one when everything rounds
// up to a new leading 1 at keep 0 or below). point follows a carry out of
// the leading digit.
size_t round_digits(char *d, size_t n, bool rest, long keep, int &point, Rounding how) {
  if (how == Rounding::away && keep < 0) {
    // A %f whose places all lie before the first significant digit,
    // rounded away: a 1 in the last place shown (keep places after the
    // point's position in the value). Never zero, whose point is 1.
    d[0] = '1';
    point = static_cast<int>(point - keep + 1);
    return 1;
  }
  // Exact when the expansion ends first. Rounded any other way, a %f whose
  // keep is below 0 shows zero: its i is past any n, the digits lying past
  // the places shown.
  size_t i = static_cast<size_t>(keep);
  if (i >= n) return n;
  const char next = d[i];
  bool up = false;
  if (how == Rounding::nearest) {
    // A digit's parity is its character's: '0' is even.
    up = next > '5' || (next == '5' && i > 0 && (d[i - 1] & 1));
    if (next == '5') {  // a tie unless a nonzero digit follows
      for (size_t j = i + 1; j < n; j++) up |= d[j] != '0';
      up |= rest;
    }
  } else if (how == Rounding::away) {
    up = rest;
    for (size_t j = i; j < n; j++) up |= d[j] != '0';
  }
  n = i;
  if (up) {
    while (i > 0 && d[i - 1] == '9') d[--i] = '0';
    if (i > 0) {
      d[i - 1]++;
    } else {  // 99...9 became 100...0
      d[0] = '1';
      if (n == 0) n = 1;
      point++;
    }
  }
  return n;
}

// One conversion, c, of the argument in args, into s, its digits rounded
// as mode(negative) says for a value of the sign given.
template <Rounding (*mode)(bool negative)>
void format_float(Sink &s, const Conversion &c, va_list *args) {
  const bool is_long = c.length == 'L';
  // The x87 format, which holds every double exactly: a 64-bit significand
  // with its leading bit explicit.
  union {
    long double value;
    struct {
      uint64_t significand;
      uint16_t sign_exponent;
    } parts;
  } arg;
  arg.value = is_long ? va_arg(*args, long double) : va_arg(*args, double);
  const auto &parts = arg.parts;
  const uint64_t m = parts.significand;
  const int field = parts.sign_exponent & 0x7fff;
  // The value is m × 2^(exponent - 63); zero takes exponent 63, which keeps
  // %a's shift of a double within 64 bits.
  const int exponent = m == 0 ? 63 : (field == 0 ? 1 : field) - 16383;

  const bool negative = parts.sign_exponent >> 15;
  const char letter = c.letter;
  const char folded = static_cast<char>(letter | 32);
  const unsigned lower = letter & 32;  // f e g a; 0 for F E G A
  const unsigned flags = c.flags;
  // The prefix: the sign (none for a positive value without + or space),
  // then 0x for %a.
  char prefix[3] = {negative ? '-'
                    : flags & Conversion::plus ? '+'
                    : flags & Conversion::space ? ' '
                    : '\0'};
  size_t prefix_size = prefix[0] != 0;

  // The digits (decimal, or hex for %a), as text; d[0..n) are the
  // significant ones, point of them before the decimal point.
  char text[exact_digits_room];
  char *d = text;
  size_t n = 0;
  int point;
  long precision = 0;  // digits after the point
  bool dot = false, zero_pad = false;
  char tail[8];  // the exponent of %e and %a, ending at tail + 8
  char *exponent_text = tail + sizeof tail;
  if (field == 0x7fff) {  // the name is the integer digits
    static constexpr char names[] = "INF\0NAN\0inf\0nan";
    d = const_cast<char *>(&names[(m << 1 == 0 ? 0 : 4) + (lower >> 2)]);
    n = 3;
    point = 3;
  } else {
    const bool alternate = flags & Conversion::alternate;
    precision = c.precision < 0 ? 6 : c.precision;
    bool fixed = folded == 'f';
    if (folded == 'a') {
      prefix[prefix_size++] = '0';
      prefix[prefix_size++] = static_cast<char>('X' | lower);
      // A long double shows its top four bits as the leading hex digit and
      // 15 fraction digits, as glibc does; a double a leading 1 (0 below
      // 2^-1022, as a subnormal) and 13 fraction digits, exactly its 53
      // bits.
      uint64_t hex = m;
      int digits = 15;
      int hex_exponent = exponent - 3;  // of the leading digit
      if (!is_long) {
        // How far a subnormal's leading bit lies below 2^-1022.
        const int below = exponent < -1022 ? -1022 - exponent : 0;
        hex >>= 11 + below;
        digits = 13;
        hex_exponent = exponent + below;
      }
      if (hex == 0) hex_exponent = 0;
      if (c.precision < 0) {  // as many digits as the value needs
        while (digits > 0 && (hex & 15) == 0) {
          hex >>= 4;
          digits--;
        }
        precision = digits;
      } else if (precision < digits) {  // rounded in the current mode
        const int drop = 4 * (digits - static_cast<int>(precision));
        const uint64_t rest = hex & ((uint64_t{1} << drop) - 1), half = uint64_t{1} << (drop - 1);
        hex >>= drop;
        digits = static_cast<int>(precision);
        const Rounding how = mode(negative);
        if (how == Rounding::nearest ? rest > half || (rest == half && (hex & 1))
                                     : how == Rounding::away && rest != 0)
          hex++;
        // 0xf.ff... became 0x10: glibc writes 0x1 and moves the exponent.
        if ((hex >> 4 * digits) == 16) {
          hex >>= 4;
          hex_exponent += 4;
        }
      }
      // The leading digit and the fraction digits, zeros in front.
      n = static_cast<size_t>(digits) + 1;
      for (char *p = digits_before(text + n, hex, 16, lower); p > text;) *--p = '0';
      point = hex_exponent + 1;
    } else {
      // %e and %g round to significant digits, %f to places after the point.
      long keep = precision;
      if (!fixed && (folded == 'e' || keep == 0)) keep++;
      point = 1;  // zero's
      bool rest = false;
      if (m != 0) d = exact_digits(m, exponent - 63, text, keep, fixed, point, n, rest);
      if (fixed) keep += point;
      const int unrounded_point = point;
      n = round_digits(d, n, rest, keep, point, mode(negative));
      if (folded == 'g') {  // %e's digits, then the shorter layout, trailing zeros dropped
        const long e = point - 1;  // zero's point is 1
        fixed = e < keep && e >= -4;
        precision = fixed ? keep - 1 - e : keep - 1;
        // glibc picks the layout before rounding: when rounding carries a
        // value planned with no fraction digits into the exponent form (%#g
        // of 999999.7), it keeps the planned zero fraction digits ("1.e+06").
        // (e == keep is the exponent form.)
        if (point != unrounded_point && e == keep) precision = 0;
        if (!alternate) {
          while (n > 0 && d[n - 1] == '0') n--;
          const long shown = fixed ? static_cast<long>(n) - point : static_cast<long>(n) - 1;
          if (shown < precision) precision = shown < 0 ? 0 : shown;
        }
      }
    }
    if (!fixed) {
      // The letter, a sign and at least two digits (one for %a); one
      // integer digit.
      const int e = point - 1;
      char *const end = exponent_text;
      exponent_text = digits_before(end, e < 0 ? 0u - static_cast<unsigned>(e) : static_cast<unsigned>(e), 10, 0);
      const bool hex = folded == 'a';
      if (end - exponent_text < 2 - hex) *--exponent_text = '0';
      *--exponent_text = e < 0 ? '-' : '+';
      *--exponent_text = static_cast<char>((hex ? 'P' : 'E') | lower);
      point = 1;
    }
    dot = precision > 0 || alternate;
    zero_pad = true;
  }

  // The integer digits (a 0 when there are none: a %f rounded to zero has
  // its point at 0 or below), the point and the fraction digits, the
  // exponent: with the prefix, as many bytes as size.
  const long integer = point > 0 ? point : 1;
  const size_t exponent_size = static_cast<size_t>(tail + sizeof tail - exponent_text);
  const size_t size = prefix_size + static_cast<size_t>(integer + dot + precision) + exponent_size;
  // The padding: spaces behind (-), zeros after the prefix (0, for a
  // number), or spaces in front.
  const size_t width = static_cast<unsigned>(c.width);
  const size_t fill = width > size ? width - size : 0;
  const bool zeros = zero_pad && (flags & (Conversion::zero | Conversion::left)) == Conversion::zero;
  if (fill != 0 && !zeros && !(flags & Conversion::left)) sink_fill(s, ' ', fill);
  sink_put(s, prefix, prefix_size);
  if (zeros) sink_fill(s, '0', fill);
  const long count = static_cast<long>(n);
  put_digits(s, d, count, point - integer, integer);
  if (dot) sink_put(s, ".", 1);
  put_digits(s, d, count, point, precision);
  sink_put(s, exponent_text, exponent_size);
  if (flags & Conversion::left) sink_fill(s, ' ', fill);
}

}  // namespace
}  // namespace minnow
