// The floating-point conversions of the formatter: %f %F %e %E %g %G %a %A,
// for double and (with L) the x87 80-bit long double. Decimal conversions
// print the exact decimal expansion of the binary value, rounded to the
// precision with ties to even, as glibc does in the default rounding mode;
// %a prints glibc's hexadecimal forms.
//
// The public formatting functions live here too, as thin entry points to
// their bodies in printf_family.cpp: naming any of them brings the
// floating-point conversions into the program (the formatter reaches them
// through a weak reference), while a program linked with the integer-only
// entry points (-Wl,--wrap=snprintf, see bits/format.h) links none of this
// object.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "../internal/exact_decimal.h"
#include "../internal/sink.h"
#include "minnow.h"

namespace minnow {
namespace {

// A finite value as m × 2^e, or an infinity or NaN; the sign apart.
struct Binary {
  uint64_t m;
  int e;
  enum : unsigned char { finite, infinite, nan } kind;
  bool negative;
  // For %a: m is the leading hex digit and hex_digits fraction digits
  // below it; hex_exponent is the binary exponent of the leading digit.
  int hex_digits;
  int hex_exponent;
};

// The x87 format, which holds every double exactly: a 64-bit significand
// with its leading bit explicit. %a shows a long double's top four bits as
// the leading digit, as glibc does.
Binary split(long double x) {
  struct {
    uint64_t significand;
    uint16_t sign_exponent;
  } parts;
  __builtin_memcpy(&parts, &x, 10);
  Binary b{};
  b.negative = parts.sign_exponent >> 15;
  const int field = parts.sign_exponent & 0x7fff;
  b.hex_digits = 15;
  if (field == 0x7fff) {
    b.kind = (parts.significand << 1) == 0 ? Binary::infinite : Binary::nan;
  } else {
    const int exponent = field == 0 ? 1 - 16383 : field - 16383;
    b.m = parts.significand;
    b.e = exponent - 63;
    b.hex_exponent = b.m == 0 ? 0 : exponent - 3;
  }
  return b;
}

// Pieces of a conversion's text, written after the width is known.
struct Pieces {
  struct Piece {
    const char *bytes;  // nullptr: zeros
    size_t size;
  } piece[8];
  int count = 0;
  size_t size = 0;
  char tail[16];  // room for an exponent
  void add(const char *bytes, size_t n) {
    if (n == 0) return;
    piece[count++] = {bytes, n};
    size += n;
  }
  // Digits from..from+n of a value whose significant digits are d[0..stored):
  // zeros before and after them.
  void digits(const char *d, long stored, long from, long n) {
    const long before = from < 0 ? (-from < n ? -from : n) : 0;
    add(nullptr, static_cast<size_t>(before));
    from += before;
    n -= before;
    long taken = stored - from;
    taken = taken < 0 ? 0 : taken < n ? taken : n;
    add(d + from, static_cast<size_t>(taken));
    add(nullptr, static_cast<size_t>(n - taken));
  }
};

void put_pieces(Sink &s, const Conversion &c, const char *prefix, size_t prefix_size,
                bool zero_pad, const Pieces &body) {
  const size_t size = prefix_size + body.size;
  const size_t width = static_cast<size_t>(c.width);
  const size_t fill = width > size ? width - size : 0;
  const bool zeros = zero_pad && (c.flags & (Conversion::zero | Conversion::left)) == Conversion::zero;
  if (!zeros && !(c.flags & Conversion::left)) sink_fill(s, ' ', fill);
  sink_put(s, prefix, prefix_size);
  if (zeros) sink_fill(s, '0', fill);
  for (int i = 0; i < body.count; i++) {
    if (body.piece[i].bytes == nullptr) {
      sink_fill(s, '0', body.piece[i].size);
    } else {
      sink_put(s, body.piece[i].bytes, body.piece[i].size);
    }
  }
  if (c.flags & Conversion::left) sink_fill(s, ' ', fill);
}

// Enough for every significant digit of any long double (the smallest
// subnormals have about 11,500), and a spare one for rounding.
constexpr size_t digit_room = 11600;

// The value's first `keep` significant digits, rounded to nearest with ties
// to even, into digits; the number of digits stored (fewer than keep when
// the expansion ends first, one when everything rounds up to a new leading
// 1 at keep 0). point follows a carry out of the leading digit.
size_t round_digits(ExactDecimal &x, char *digits, long keep, int &point) {
  if (keep < 0) return 0;  // below half of the last place: rounds to zero
  const size_t want = static_cast<size_t>(keep) < digit_room ? static_cast<size_t>(keep) : digit_room;
  size_t n = x.take(digits, want + 1);  // and the first digit dropped
  if (n <= want) return n;  // exact
  n = want;
  const char next = digits[n];
  const bool odd = n > 0 && ((digits[n - 1] - '0') & 1);
  if (next < '5' || (next == '5' && !odd && !x.nonzero_left())) return n;
  size_t i = n;
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i > 0) {
    digits[i - 1]++;
  } else {  // 99...9 became 100...0
    digits[0] = '1';
    if (n == 0) n = 1;
    point++;
  }
  return n;
}

// The exponent of %e and %a: the letter, a sign and at least `least` (1 or
// 2) digits, written backwards ending before end.
[[gnu::noinline]] char *exponent_text(char *end, char letter, int exponent, int least) {
  char *p = digits_before(end, exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent), 10, 0);
  if (p == end - 1 && least == 2) *--p = '0';
  *--p = exponent < 0 ? '-' : '+';
  *--p = letter;
  return p;
}

void format_hex(Sink &s, const Conversion &c, const Binary &b, const char *prefix,
                size_t prefix_size, bool upper) {  // prefix: the sign and 0x
  uint64_t hex = b.m;  // the leading digit, then `digits` fraction digits
  int digits = b.hex_digits;
  int exponent = b.hex_exponent;
  const int precision = c.precision;
  if (precision < 0) {  // as many digits as the value needs
    while (digits > 0 && (hex & 15) == 0) {
      hex >>= 4;
      digits--;
    }
  } else if (precision < digits) {  // rounded to nearest, ties to even
    const int drop = 4 * (digits - precision);
    const uint64_t rest = hex & ((uint64_t{1} << drop) - 1), half = uint64_t{1} << (drop - 1);
    hex >>= drop;
    digits = precision;
    if (rest > half || (rest == half && (hex & 1))) hex++;
    // 0xf.ff... became 0x10: glibc writes 0x1 and moves the exponent.
    if ((hex >> 4 * digits) == 16) {
      hex >>= 4;
      exponent += 4;
    }
  }
  const int zeros = precision > digits ? precision - digits : 0;  // beyond the type's digits

  char text[20];
  char *p = text;
  const unsigned lower = upper ? 0 : 32;
  for (int i = digits; i >= 0; i--) {
    const unsigned d = static_cast<unsigned>(hex >> 4 * i) & 15;
    *p++ = static_cast<char>('0' + d + (d > 9 ? 7 + lower : 0));
    if (i == digits && (digits + zeros > 0 || (c.flags & Conversion::alternate))) *p++ = '.';
  }
  char tail[16];
  const char *const exponent_start = exponent_text(tail + sizeof tail, upper ? 'P' : 'p', exponent, 1);
  Pieces body;
  body.add(text, static_cast<size_t>(p - text));
  body.add(nullptr, static_cast<size_t>(zeros));
  body.add(exponent_start, static_cast<size_t>(tail + sizeof tail - exponent_start));
  put_pieces(s, c, prefix, prefix_size, true, body);
}

}  // namespace

extern "C" void __minnow_format_float(Sink &s, const Conversion &c, va_list *args) {
  const bool is_long = c.length == 'L';
  Binary b = split(is_long ? va_arg(*args, long double) : static_cast<long double>(va_arg(*args, double)));
  const char letter = c.letter;
  const bool upper = !(letter & 32);  // F E G A
  char prefix[3];
  size_t prefix_size = 0;
  if (b.negative) {
    prefix[prefix_size++] = '-';
  } else if (c.flags & Conversion::plus) {
    prefix[prefix_size++] = '+';
  } else if (c.flags & Conversion::space) {
    prefix[prefix_size++] = ' ';
  }

  if (b.kind != Binary::finite) {
    Pieces body;
    static constexpr char names[] = "infINFnanNAN";
    body.add(&names[(b.kind == Binary::nan ? 6 : 0) + (upper ? 3 : 0)], 3);
    put_pieces(s, c, prefix, prefix_size, false, body);
    return;
  }
  if ((letter | 32) == 'a') {
    prefix[prefix_size++] = '0';
    prefix[prefix_size++] = upper ? 'X' : 'x';
    if (!is_long) {
      // A double shows a leading 1 (0 below 2^-1022, as a subnormal) and 13
      // fraction digits, exactly its 53 bits.
      const int exponent = b.hex_exponent + 3;  // of the leading bit
      const int below = exponent < -1022 ? -1022 - exponent : 0;
      b.m >>= 11 + below;
      b.hex_digits = 13;
      b.hex_exponent = b.m == 0 ? 0 : exponent + below;
    }
    format_hex(s, c, b, prefix, prefix_size, upper);
    return;
  }

  const bool alternate = c.flags & Conversion::alternate;
  long precision = c.precision < 0 ? 6 : c.precision;
  ExactDecimal x(b.m, b.e);
  int point = x.point();
  char digits[digit_room + 1];
  const char folded = static_cast<char>(letter | 32);
  bool fixed = folded == 'f';
  size_t n;
  if (fixed) {
    n = round_digits(x, digits, point + precision, point);
  } else if (folded == 'e') {
    n = round_digits(x, digits, precision + 1, point);
  } else {  // %g: %e's digits, then the shorter layout, trailing zeros dropped
    const long significant = precision == 0 ? 1 : precision;
    const int unrounded_point = point;
    n = round_digits(x, digits, significant, point);
    const long exponent = n == 0 ? 0 : point - 1;
    fixed = exponent < significant && exponent >= -4;
    precision = fixed ? significant - 1 - exponent : significant - 1;
    // glibc picks the layout before rounding: when rounding carries a value
    // planned with no fraction digits into the exponent form (%#g of
    // 999999.7), it keeps the planned zero fraction digits ("1.e+06").
    if (!fixed && point != unrounded_point && exponent == significant) precision = 0;
    if (!alternate) {
      while (n > 0 && digits[n - 1] == '0') n--;
      const long shown = fixed ? static_cast<long>(n) - point : static_cast<long>(n) - 1;
      if (shown < precision) precision = shown < 0 ? 0 : shown;
    }
  }
  if (n == 0) point = 1;  // zero (or rounded to zero) prints as 0

  Pieces body;
  const bool dot = precision > 0 || alternate;
  const long count = static_cast<long>(n);
  if (fixed) {
    // The integer digits (a 0 when there are none), then precision
    // fraction digits.
    body.digits(digits, count, point > 0 ? 0 : -1, point > 0 ? point : 1);
    if (dot) body.add(".", 1);
    body.digits(digits, count, point, precision);
  } else {
    body.digits(digits, count, 0, 1);
    if (dot) body.add(".", 1);
    body.digits(digits, count, 1, precision);
    char *const end = body.tail + sizeof body.tail;
    const char *const start = exponent_text(end, upper ? 'E' : 'e', n == 0 ? 0 : point - 1, 2);
    body.add(start, static_cast<size_t>(end - start));
  }
  put_pieces(s, c, prefix, prefix_size, true, body);
}

}  // namespace minnow

using namespace minnow;

extern "C" {

int vsnprintf(char *dest, size_t size, const char *fmt, va_list args) {
  return bounded_format(dest, size, fmt, args, true);
}

int snprintf(char *dest, size_t size, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = bounded_format(dest, size, fmt, args, true);
  va_end(args);
  return n;
}

int vsprintf(char *dest, const char *fmt, va_list args) {
  return bounded_format(dest, unbounded, fmt, args, true);
}

// sprintf in standard mode (stdio.h gives a program compiled with
// MINNOW_STANDARD this name for sprintf).
int __minnow_sprintf(char *dest, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = vsprintf(dest, fmt, args);
  va_end(args);
  return n;
}

int vdprintf(int fd, const char *fmt, va_list args) {
  return descriptor_format(fd, fmt, args, true);
}

int dprintf(int fd, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = descriptor_format(fd, fmt, args, true);
  va_end(args);
  return n;
}

int vasprintf(char **result, const char *fmt, va_list args) {
  return heap_format(result, fmt, args, true);
}

int asprintf(char **result, const char *fmt, ...) {
  va_list args;
  va_start(args, fmt);
  const int n = heap_format(result, fmt, args, true);
  va_end(args);
  return n;
}

}  // extern "C"

// A strong name for the floating-point conversions, which a function in
// another object names (MINNOW_LINK_FLOAT_FORMATTING) to link them.
extern "C" void __minnow_float_formatting(Sink &s, const Conversion &c, va_list *args)
    __attribute__((alias("__minnow_format_float")));
