// SPDX-License-Identifier: MIT
// Argument reduction for sin, cos, tan and sincos, in float and double:
// x = n * pi/2 + y with |y| <= pi/4 (about), y as the sum y[0] + y[1].
//
// These replace musl's __rem_pio2 and __rem_pio2f, which the trigonometric
// functions call (same names, same interface). Arguments below 2^20 * pi/2
// (2^28 * pi/2 for float) are reduced with pi/2 split in pieces whose
// products with n are exact (Cody and Waite), a second and third piece only
// when the first subtraction cancels. Larger ones are reduced exactly from
// the bits of 2/pi with integer arithmetic (Payne and Hanek): 160 bytes of
// table and a few multiplications, where musl's general reduction carries
// 5 KB of table and code for every precision up to quadruple.
#include <stdint.h>

extern "C" {
int __rem_pio2(double x, double *y);
int __rem_pio2f(float x, double *y);
}

namespace {

using u64 = uint64_t;
using u128 = unsigned __int128;

// The bits of 2/pi after the point, 64 zero bits in front so that a window
// may start before the point: bit p of the table (from the top of word 0)
// is the bit of weight 2^-(p-63). Bits up to 2^-1216 cover every double.
constexpr u64 kTwoOverPi[20] = {
    0x0000000000000000, 0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041,
    0xfe5163abdebbc561, 0xb7246e3a424dd2e0, 0x06492eea09d1921c, 0xfe1deb1cb129a73e,
    0xe88235f52ebb4484, 0xe99c7026b45f7e41, 0x3991d639835339f4, 0x9c845f8bbdf9283b,
    0x1ff897ffde05980f, 0xef2f118b5a0a6d1f, 0x6d367ecf27cb09b7, 0x4f463f669e5fea2d,
    0x7527bac7ebe5f17b, 0x3d0739f78a5292ea, 0x6bfb5fb11f8d5d08, 0x56033046fc7b6bab,
};

// pi/4 as a 128-bit fraction.
constexpr u64 kPiOver4High = 0xc90fdaa22168c234, kPiOver4Low = 0xc4c6628b80dc1cd1;

constexpr double kTwoOverPiDouble = 0x1.45f306dc9c883p-1;
constexpr double kToInt = 0x1.8p52;  // adding and subtracting it rounds to an integer

u64 bits(double x) { return __builtin_bit_cast(u64, x); }
int exponent(double x) { return static_cast<int>(bits(x) >> 52 & 0x7ff); }
double power_of_two(int k) {  // 2^k for a normal result
  return __builtin_bit_cast(double, static_cast<u64>(k + 1023) << 52);
}

// 64 bits of the table starting at bit p.
u64 table_word(int p) {
  int word = p >> 6, shift = p & 63;
  u64 w = kTwoOverPi[word] << shift;
  return shift ? w | kTwoOverPi[word + 1] >> (64 - shift) : w;
}

// |x| >= 2^20 or so, finite: y = x - n*pi/2 exactly enough for a double,
// returns n mod 8.
int reduce_large(double x, double *y) {
  u64 b = bits(x);
  u64 m = (b & ((u64{1} << 52) - 1)) | u64{1} << 52;
  int e = static_cast<int>(b >> 52 & 0x7ff) - 1075;  // |x| = m * 2^e, e >= -32

  // Bits of 2/pi of weight 2^-i for i < e-2 give multiples of 8 times m*2^e:
  // nothing mod 8. The next 192 bits, times m, hold n in their top 3 bits
  // and the fraction after them; the bits left out change the fraction by
  // less than 2^-136, while the fraction of a double is never closer than
  // 2^-62 to an integer.
  int p = e - 2 + 63;
  u64 w0 = table_word(p), w1 = table_word(p + 64), w2 = table_word(p + 128);
  u128 low = static_cast<u128>(m) * w2, mid = static_cast<u128>(m) * w1;
  u64 r2 = static_cast<u64>(low);
  u128 carry = (low >> 64) + static_cast<u64>(mid);
  u64 r1 = static_cast<u64>(carry);
  u64 r0 = m * w0 + static_cast<u64>(mid >> 64) + static_cast<u64>(carry >> 64);

  int n = static_cast<int>(r0 >> 61);
  u128 f = (static_cast<u128>(r0 << 3 | r1 >> 61) << 64) | (r1 << 3 | r2 >> 61);
  bool negative = f >> 127;  // past one half: the next multiple is nearer
  if (negative) {
    f = -f;
    n++;
  }

  // y = f * 2^-128 * pi/2: normalise f (never 0: see above), multiply by
  // pi/4 in 128 bits.
  int zeros = (f >> 64) ? __builtin_clzll(static_cast<u64>(f >> 64))
                        : 64 + __builtin_clzll(static_cast<u64>(f));
  f <<= zeros;
  u64 a1 = static_cast<u64>(f >> 64), a0 = static_cast<u64>(f);
  u128 h = static_cast<u128>(a1) * kPiOver4High;
  u128 cross = (static_cast<u128>(a1) * kPiOver4Low >> 64) +
               (static_cast<u128>(a0) * kPiOver4High >> 64);
  h += cross;  // the product's top 128 bits, within 2 units
  // y = h * 2^(-127-zeros): 53 bits exactly, then the next 63.
  double hi = static_cast<double>(static_cast<int64_t>(h >> 75)) * power_of_two(-52 - zeros);
  double lo = static_cast<double>(static_cast<int64_t>((h & ((u128{1} << 75) - 1)) >> 12)) *
              power_of_two(-115 - zeros);
  double sum = hi + lo;
  lo -= sum - hi;
  if (negative) {
    sum = -sum;
    lo = -lo;
  }
  y[0] = sum;
  y[1] = lo;
  return n & 7;
}

// pi/2 in pieces of 33 bits, each with the rest of pi/2 after it rounded to
// a double: n * piece is exact for n < 2^20.
constexpr double kPiOver2Piece1 = 0x1.921fb544p+0, kPiOver2Tail1 = 0x1.0b4611a626331p-34;
constexpr double kPiOver2Piece2 = 0x1.0b4611a6p-34, kPiOver2Tail2 = 0x1.3198a2e037073p-69;
constexpr double kPiOver2Piece3 = 0x1.3198a2ep-69, kPiOver2Tail3 = 0x1.b839a252049c1p-104;

}  // namespace

// x finite: the callers answer infinities and NaN themselves.
int __rem_pio2(double x, double *y) {
  int ex = exponent(x);
  if (__builtin_fabs(x) >= 0x1.921fb54442d18p+20) {  // 2^20 * pi/2
    double ty[2];
    int n = reduce_large(__builtin_fabs(x), ty);
    if (x < 0) {
      y[0] = -ty[0];
      y[1] = -ty[1];
      return -n;
    }
    y[0] = ty[0];
    y[1] = ty[1];
    return n;
  }
  double fn = x * kTwoOverPiDouble + kToInt - kToInt;
  int n = static_cast<int>(fn);
  double r = x - fn * kPiOver2Piece1;  // exact
  double w = fn * kPiOver2Tail1;
  double y0 = r - w;
  // When the first subtraction cancels more than 16 bits, the tail's
  // rounding matters: subtract the next piece, and the next.
  if (ex - exponent(y0) > 16) {
    double t = r;
    w = fn * kPiOver2Piece2;
    r = t - w;
    w = fn * kPiOver2Tail2 - ((t - r) - w);
    y0 = r - w;
    if (ex - exponent(y0) > 49) {
      t = r;
      w = fn * kPiOver2Piece3;
      r = t - w;
      w = fn * kPiOver2Tail3 - ((t - r) - w);
      y0 = r - w;
    }
  }
  y[0] = y0;
  y[1] = (r - y0) - w;
  return n;
}

// Float: below 2^28 * pi/2, pi/2 as 25 bits and the rest leave y within a
// small fraction of a float's ulp; above, the exact reduction. x finite.
int __rem_pio2f(float x, double *y) {
  double d = x;
  if (__builtin_fabs(d) < 0x1.921fb6p+28) {
    double fn = d * kTwoOverPiDouble + kToInt - kToInt;
    *y = d - fn * 0x1.921fb5p+0 - fn * 0x1.110b4611a6263p-26;
    return static_cast<int>(fn);
  }
  double ty[2];
  int n = reduce_large(__builtin_fabs(d), ty);
  double r = ty[0] + ty[1];
  if (x < 0) {
    *y = -r;
    return -n;
  }
  *y = r;
  return n;
}
