// SPDX-License-Identifier: MIT
// strtod, strtof, strtold and atof: correctly rounded (to nearest, ties to
// even) for every input.
//
// Decimal input takes one of two ways. Most numbers have at most 19
// significant digits and a small exponent, so that the digits and the power
// of ten are exact in the target type and one hardware multiplication or
// division rounds correctly (Clinger's fast path). Every other number gets
// an estimate from x87 arithmetic, which is then corrected to the exact
// answer by comparing the decimal value with the midpoints between
// neighbouring candidates in big-integer arithmetic. Hexadecimal input is
// exact in binary and only needs one rounding.
//
// errno: ERANGE when a number overflows to infinity, and when the result is
// inexact and tiny: below the smallest normal value even after rounding to
// the format's full precision with no lower limit on the exponent (tininess
// after rounding, as x86 detects it and glibc reports it). So an exact
// subnormal, an exact zero ("0e-999") or "inf" leave errno alone, while a
// value that rounds to zero or to an inexact subnormal sets ERANGE, as in
// glibc. A "nan(n)" whose n passes 64 bits sets it too, through strtoull,
// as glibc's does.

#include <errno.h>
#include <stdint.h>

#include "../internal/bigint.h"
#include "../internal/parse_text.h"
#include "minnow.h"

namespace minnow {
namespace {

// A binary floating-point format: the value m × 2^e with m below 2^bits,
// at least 2^(bits-1) unless e is the subnormal exponent.
struct Format {
  int bits;          // significand bits, the leading one included
  int min_e;         // e of the subnormals (and of the smallest normals)
  int max_e;         // e of the largest finite values
  int max_digits;    // significant digits kept; later ones only count as nonzero
  int max_exp10;     // above 10^max_exp10 the value overflows
  int min_exp10;     // below 10^min_exp10 the value rounds to zero
};

constexpr Format float_format{24, -149, 104, 120, 39, -46};
constexpr Format double_format{53, -1074, 971, 800, 310, -325};
constexpr Format long_double_format{64, -16445, 16320, 11600, 4934, -4952};

// A parsed or rounded value: m × 2^e, or one of the special kinds.
struct Result {
  enum : unsigned char { finite, infinite, nan } kind = finite;
  bool negative = false;
  uint64_t m = 0;
  int e = 0;
  uint64_t payload = 0;  // nan(...)'s number
  bool tiny = false;     // inexact below the smallest normal: ERANGE
};

// (m + a nonzero fraction below one if sticky) >> shift (at least 1),
// rounded to nearest, ties to even; inexact tells whether anything nonzero
// was dropped.
unsigned __int128 shift_rounded(unsigned __int128 m, long shift, bool sticky, bool &inexact) {
  unsigned __int128 kept = shift >= 128 ? 0 : m >> shift;
  const bool half = shift <= 128 && ((m >> (shift - 1)) & 1);
  const bool below = sticky || (shift >= 2 && (shift > 128 || (m & ((static_cast<unsigned __int128>(1) << (shift - 1)) - 1)) != 0));
  inexact = half || below;
  if (half && (below || (kept & 1))) kept++;
  return kept;
}

// Rounds (m + a nonzero fraction below one if sticky) × 2^e to the format.
Result round_to(const Format &f, unsigned __int128 m, long e, bool sticky) {
  Result r;
  if (m == 0) return r;
  int length = 0;
  for (unsigned __int128 t = m; t != 0; t >>= 1) length++;
  const long natural = e + (length - f.bits);  // the exponent without the lower limit
  const long target = natural < f.min_e ? f.min_e : natural;
  if (target > f.max_e) {
    r.kind = Result::infinite;
    return r;
  }
  const long shift = target - e;
  if (shift > 0) {
    bool inexact;
    const unsigned __int128 kept = shift_rounded(m, shift, sticky, inexact);
    // Below the smallest normal (the lower limit cut the precision) and
    // inexact, the result is tiny unless rounding to the full precision would
    // reach the smallest normal, which takes a value in the binade right
    // below it (natural one below the limit) whose rounding carries.
    if (inexact && target > natural) {
      bool unused;
      r.tiny = natural < f.min_e - 1 || shift == 1 ||
               (shift_rounded(m, shift - 1, sticky, unused) >> f.bits) == 0;
    }
    m = kept;
  } else {
    m <<= -shift;
  }
  e = target;
  if (m >> f.bits) {  // rounding carried into a new bit
    m >>= 1;
    e++;
  }
  if (e > f.max_e) {
    r.kind = Result::infinite;
    return r;
  }
  r.m = static_cast<uint64_t>(m);
  r.e = static_cast<int>(e);
  return r;
}

// Powers of ten for the estimate, as exact as long double holds them.
constexpr long double powers_up[] = {1e1L, 1e2L, 1e4L, 1e8L, 1e16L, 1e32L, 1e64L,
                                     1e128L, 1e256L, 1e512L, 1e1024L, 1e2048L, 1e4096L};
constexpr long double powers_down[] = {1e-1L, 1e-2L, 1e-4L, 1e-8L, 1e-16L, 1e-32L, 1e-64L,
                                       1e-128L, 1e-256L, 1e-512L, 1e-1024L, 1e-2048L, 1e-4096L};

long double scale10(long double x, long k) {
  const long double *powers = k < 0 ? powers_down : powers_up;
  unsigned long n = k < 0 ? 0ul - static_cast<unsigned long>(k) : static_cast<unsigned long>(k);
  for (int i = 12; i >= 0; i--) {  // big steps first, so a tiny result underflows last
    const unsigned long step = 1ul << i;
    while (n >= step) {
      x *= powers[i];
      n -= step;
    }
  }
  return x;
}

// The exact comparison: digits × 10^k against factor × 2^g.
struct Exact {
  BigInt scaled;  // the digits times 5^k when k >= 0
  BigInt five;    // 5^-k when k < 0, else 1
  long k;

  int compare(const BigInt &factor, long g, BigInt &left, BigInt &right) const {
    left = scaled;
    BigInt::multiply(factor, five, right);
    const long d = k - g;  // the power of two on the left over the right
    if (d >= 0) left.shift_left(static_cast<int>(d));
    else right.shift_left(static_cast<int>(-d));
    return BigInt::compare(left, right);
  }
};

// The nearest value of the format to digits × 10^k, from an estimate.
Result refine(const Format &f, const Exact &x, Result r) {
  static_assert(sizeof(BigInt) < 8192, "");
  const uint64_t top = f.bits == 64 ? ~uint64_t{0} : (uint64_t{1} << f.bits) - 1;
  const uint64_t lowest_normal = uint64_t{1} << (f.bits - 1);
  BigInt factor, left, right;
  r.tiny = false;  // the estimate's own rounding says nothing about the value's
  // A zero estimate stands at the subnormals' exponent, next to the smallest
  // subnormal: its own exponent (0) would set the comparison against 0.5
  // and shift the big integers far past their capacity.
  if (r.kind == Result::finite && r.m == 0) r.e = f.min_e;
  for (;;) {
    if (r.kind == Result::infinite) return r;
    // Above the midpoint with the next value up (a tie goes to the even one)?
    factor.set(static_cast<unsigned __int128>(r.m) * 2 + 1);
    int c = x.compare(factor, r.e - 1l, left, right);
    if (c > 0 || (c == 0 && (r.m & 1))) {
      if (r.m == top) {
        r.m = lowest_normal;
        if (++r.e > f.max_e) r.kind = Result::infinite;
      } else {
        r.m++;
      }
      continue;
    }
    if (r.m == 0) {  // a nonzero value rounded to zero
      r.tiny = true;
      return r;
    }
    // Below the midpoint with the next value down? Below a power of two
    // (not subnormal), the gap down is half as wide.
    const bool narrow = r.m == lowest_normal && r.e > f.min_e;
    factor.set(static_cast<unsigned __int128>(r.m) * (narrow ? 4 : 2) - 1);
    c = x.compare(factor, narrow ? r.e - 2l : r.e - 1l, left, right);
    if (c < 0 || (c == 0 && (r.m & 1))) {
      if (narrow) {
        r.m = top;
        r.e--;
      } else {
        r.m--;
      }
      continue;
    }
    // Tiny, as round_to decides it: a subnormal that is not exactly the
    // value, or the smallest normal reached from below the midpoint with the
    // value that full precision would give it (a quarter of the subnormal
    // step below it).
    if (r.e == f.min_e && r.m < lowest_normal) {
      factor.set(static_cast<unsigned __int128>(r.m));
      r.tiny = x.compare(factor, r.e, left, right) != 0;
    } else if (r.e == f.min_e && r.m == lowest_normal) {
      factor.set(static_cast<unsigned __int128>(r.m) * 4 - 1);
      r.tiny = x.compare(factor, r.e - 2l, left, right) < 0;
    }
    return r;
  }
}

// An exponent part after the digits: the letter (either case), an optional
// sign and at least one digit, added to exponent; p moves past it. Without
// a digit there is no exponent part, and p stays at the letter. Magnitudes
// past 10^8 saturate, far beyond any exponent that can matter.
void add_exponent(const char *&p, char letter, long &exponent) {
  if ((*p | 0x20) != letter) return;
  const char *q = p + 1;
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  if (digit_value(*q) >= 10) return;
  long n = 0;
  for (; digit_value(*q) < 10; q++) n = n < 100000000 ? n * 10 + (*q - '0') : n;
  exponent += negative ? -n : n;
  p = q;
}

// Hexadecimal digits after "0x" (at least one is known to be there).
Result parse_hex(const Format &f, const char *&p) {
  unsigned __int128 m = 0;
  long e = 0;
  bool sticky = false, point = false;
  constexpr unsigned __int128 full = static_cast<unsigned __int128>(1) << 120;
  for (;; p++) {
    if (*p == '.' && !point) {
      point = true;
      continue;
    }
    const unsigned d = digit_value(*p);
    if (d >= 16) break;
    if (m < full) {
      m = m << 4 | d;
      if (point) e -= 4;
    } else {
      sticky |= d != 0;
      if (!point) e += 4;
    }
  }
  add_exponent(p, 'p', e);
  return round_to(f, m, e, sticky);
}

// Decimal digits (at least one is known to be there).
Result parse_decimal(const Format &f, const char *&p) {
  // First pass: where the digits are, the first 19 significant ones, how
  // many there are and where the point sits.
  const char *start = p;
  uint64_t w = 0;
  int taken = 0;       // significant digits in w
  long significant = 0;
  long point_shift = 0;  // the power of ten that the point position adds
  bool point = false, nonzero_dropped = false;
  for (;; p++) {
    if (*p == '.' && !point) {
      point = true;
      continue;
    }
    const unsigned d = digit_value(*p);
    if (d >= 10) break;
    if (significant == 0 && d == 0) {  // a leading zero
      if (point) point_shift--;
      continue;
    }
    if (significant < f.max_digits) {
      if (taken < 19) {
        w = w * 10 + d;
        taken++;
      }
      significant++;
      if (point) point_shift--;
    } else {
      nonzero_dropped |= d != 0;
      if (!point) point_shift++;
    }
  }
  const char *digits_end = p;
  long k = point_shift;
  add_exponent(p, 'e', k);

  Result r;
  if (significant == 0) return r;  // zero
  // The value lies in [10^(magnitude-1), 10^magnitude).
  const long magnitude = significant + k;
  if (magnitude > f.max_exp10) {
    r.kind = Result::infinite;
    return r;
  }
  if (magnitude < f.min_exp10) {  // rounds to zero
    r.tiny = true;
    return r;
  }

  // Clinger's fast path: exact digits and an exact power of ten.
  const long k_w = k + (significant - taken);  // the value is about w × 10^k_w
  if (significant == taken && !nonzero_dropped) {
    if (f.bits == 53 && w <= (uint64_t{1} << 53)) {
      static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
      double v = static_cast<double>(w);
      long kk = k;
      if (kk > 22 && kk <= 22 + 15) {  // move zeros into the digits while they stay exact
        for (; kk > 22 && v * 10 <= 9007199254740992.0; kk--) v *= 10;
      }
      if (kk >= -22 && kk <= 22) {
        v = kk < 0 ? v / exact[-kk] : v * exact[kk];
        uint64_t bits;
        __builtin_memcpy(&bits, &v, 8);
        const int field = static_cast<int>(bits >> 52);
        r.m = field == 0 ? bits : (bits & ((uint64_t{1} << 52) - 1)) | uint64_t{1} << 52;
        r.e = field == 0 ? -1074 : field - 1075;
        return r;
      }
    } else if (f.bits == 24 && w <= (1u << 24) && k >= -10 && k <= 10) {
      static constexpr float exact[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                        1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
      float v = static_cast<float>(w);
      v = k < 0 ? v / exact[-k] : v * exact[k];
      uint32_t bits;
      __builtin_memcpy(&bits, &v, 4);
      const int field = static_cast<int>(bits >> 23);
      r.m = field == 0 ? bits : (bits & ((1u << 23) - 1)) | 1u << 23;
      r.e = field == 0 ? -149 : field - 150;
      return r;
    } else if (f.bits == 64 && k >= -27 && k <= 27) {
      long double v = static_cast<long double>(w);
      const long double power = scale10(1.0L, k < 0 ? -k : k);  // exact up to 10^27
      v = k < 0 ? v / power : v * power;
      struct {
        uint64_t significand;
        uint16_t sign_exponent;
      } parts;
      __builtin_memcpy(&parts, &v, 10);
      const int field = parts.sign_exponent & 0x7fff;
      r.m = parts.significand;
      r.e = (field == 0 ? 1 : field) - 16383 - 63;
      return r;
    }
  }

  // The estimate: w × 10^k_w in x87 arithmetic, within a few units in the
  // last place of the format.
  const long double estimate = scale10(static_cast<long double>(w), k_w);
  struct {
    uint64_t significand;
    uint16_t sign_exponent;
  } parts;
  __builtin_memcpy(&parts, &estimate, 10);
  const int field = parts.sign_exponent & 0x7fff;
  if (field != 0x7fff) r = round_to(f, parts.significand, (field == 0 ? 1 : field) - 16383 - 63, false);
  if (field == 0x7fff || r.kind == Result::infinite) {  // start from the largest finite value
    r.kind = Result::finite;
    r.m = f.bits == 64 ? ~uint64_t{0} : (uint64_t{1} << f.bits) - 1;
    r.e = f.max_e;
  }

  // The exact digits, the dropped ones standing as one nonzero digit after
  // them, which puts the value on the right side of every midpoint.
  static_assert(sizeof(Exact) < 16384, "");
  Exact x;
  x.scaled.set(uint64_t{0});
  uint64_t chunk = 0;
  int chunk_digits = 0;
  long kept = 0;
  static constexpr uint64_t tens[] = {1,         10,         100,         1000,       10000,
                                      100000,    1000000,    10000000,    100000000,  1000000000,
                                      10000000000, 100000000000, 1000000000000, 10000000000000,
                                      100000000000000, 1000000000000000, 10000000000000000,
                                      100000000000000000, 1000000000000000000};
  for (const char *q = start; q < digits_end && kept < significant; q++) {
    const unsigned d = digit_value(*q);
    if (d >= 10) continue;  // the point
    if (kept == 0 && d == 0) continue;
    chunk = chunk * 10 + d;
    kept++;
    if (++chunk_digits == 18) {
      x.scaled.multiply_add(tens[18], chunk);
      chunk = 0;
      chunk_digits = 0;
    }
  }
  long k_exact = k;
  if (nonzero_dropped) {
    chunk = chunk * 10 + 1;
    chunk_digits++;
    k_exact--;
  }
  if (chunk_digits != 0) x.scaled.multiply_add(tens[chunk_digits], chunk);
  x.k = k_exact;
  x.five.set(uint64_t{1});
  if (k_exact >= 0) x.scaled.multiply_power_of_5(static_cast<int>(k_exact));
  else x.five.multiply_power_of_5(static_cast<int>(-k_exact));
  return refine(f, x, r);
}

// The whole syntax of strtod: white space, a sign, then a decimal or
// hexadecimal number, an infinity or a NaN.
Result parse(const Format &f, const char *text, char **end) {
  const char *p = skip_space(text);
  Result r;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  const char *stop = text;  // nothing converted unless something is found
  bool overflow = false;    // a number too large for the format, not "inf"
  if (p[0] == '0' && (p[1] | 0x20) == 'x' &&
      (digit_value(p[2]) < 16 || (p[2] == '.' && digit_value(p[3]) < 16))) {
    p += 2;
    r = parse_hex(f, p);
    stop = p;
    overflow = r.kind == Result::infinite;
  } else if (digit_value(*p) < 10 || (*p == '.' && digit_value(p[1]) < 10)) {
    r = parse_decimal(f, p);
    stop = p;
    overflow = r.kind == Result::infinite;
  } else if (starts_with_word(p, "inf")) {
    r.kind = Result::infinite;
    stop = p + (starts_with_word(p, "infinity") ? 8 : 3);
  } else if (starts_with_word(p, "nan")) {
    r.kind = Result::nan;
    stop = p + 3;
    if (*stop == '(') {
      const char *q = stop + 1;
      while (digit_value(*q) < 36 || *q == '_') q++;
      if (*q == ')') {
        // glibc reads the characters as strtoull does with base 0 and keeps
        // the number as the payload when it uses all of them.
        char *number_end;
        const unsigned long long payload = strtoull(stop + 1, &number_end, 0);
        if (number_end == q) r.payload = payload;
        stop = q + 1;
      }
    }
  }
  if (end != nullptr) *end = const_cast<char *>(stop);
  r.negative = negative && stop != text;
  if (overflow || r.tiny) errno = ERANGE;
  return r;
}

}  // namespace
}  // namespace minnow

using namespace minnow;

extern "C" {

double strtod(const char *text, char **end) {
  const Result r = parse(double_format, text, end);
  uint64_t bits;
  if (r.kind == Result::nan) {
    bits = 0x7ff8000000000000u | (r.payload & 0x0007ffffffffffffu);
  } else if (r.kind == Result::infinite) {
    bits = 0x7ff0000000000000u;
  } else if (r.m >> 52) {
    bits = static_cast<uint64_t>(r.e + 1075) << 52 | (r.m & 0x000fffffffffffffu);
  } else {
    bits = r.m;  // subnormal or zero
  }
  bits |= static_cast<uint64_t>(r.negative) << 63;
  double d;
  __builtin_memcpy(&d, &bits, 8);
  return d;
}

float strtof(const char *text, char **end) {
  const Result r = parse(float_format, text, end);
  uint32_t bits;
  if (r.kind == Result::nan) {
    bits = 0x7fc00000u | (static_cast<uint32_t>(r.payload) & 0x003fffffu);
  } else if (r.kind == Result::infinite) {
    bits = 0x7f800000u;
  } else if (r.m >> 23) {
    bits = static_cast<uint32_t>(r.e + 150) << 23 | (static_cast<uint32_t>(r.m) & 0x007fffffu);
  } else {
    bits = static_cast<uint32_t>(r.m);
  }
  bits |= static_cast<uint32_t>(r.negative) << 31;
  float v;
  __builtin_memcpy(&v, &bits, 4);
  return v;
}

long double strtold(const char *text, char **end) {
  const Result r = parse(long_double_format, text, end);
  struct {
    uint64_t significand;
    uint16_t sign_exponent;
    uint16_t pad[3];
  } parts{};
  if (r.kind == Result::nan) {
    parts.significand = 0xc000000000000000u | (r.payload & 0x3fffffffffffffffu);
    parts.sign_exponent = 0x7fff;
  } else if (r.kind == Result::infinite) {
    parts.significand = 0x8000000000000000u;
    parts.sign_exponent = 0x7fff;
  } else {
    parts.significand = r.m;
    parts.sign_exponent = r.m >> 63 ? static_cast<uint16_t>(r.e + 16383 + 63) : 0;
  }
  parts.sign_exponent = static_cast<uint16_t>(parts.sign_exponent | (r.negative ? 0x8000 : 0));
  long double v;
  __builtin_memcpy(&v, &parts, sizeof v);
  return v;
}

double atof(const char *text) { return strtod(text, nullptr); }

}  // extern "C"
