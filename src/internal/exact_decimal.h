// The exact decimal expansion of m × 2^e for any double or x87 long double
// (m below 2^64, e from -16445 to 16320). Every binary fraction has a
// finite decimal expansion, so the digits end; %f, %e and %g round on them.
//
// m × 2^e is N × 10^e with N = m × 5^-e when e is negative, and is N = m ×
// 2^e itself otherwise: in both cases an integer N whose decimal digits are
// the value's. N is built in base 10^9, starting from m and multiplied by
// the next powers of 2 or 5 that keep a limb's product within 64 bits; each
// limb gives nine digits, written only as far as a conversion needs them.
// N is built whole before its first digit, so a value far below 1 costs its
// whole expansion: about 1,200 passes over up to 1,280 limbs for the
// smallest long double, 80 over up to 90 for the smallest double.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace minnow {

class ExactDecimal {
 public:
  // The most digits of one value: m × 5^16445 has about 11,515, written in
  // whole limbs of nine.
  static constexpr size_t room = 11530;

  // The digits of m × 2^e (m nonzero).
  ExactDecimal(uint64_t m, int e);

  // Where the decimal point sits: the value is 0.d1d2d3... × 10^point with
  // d1 the first nonzero digit.
  int point() const { return point_; }

  // Writes whole limbs' digits into out (room bytes), the top limb's
  // leading zeros first, until at least n significant digits are there or
  // the expansion ends; returns where the significant digits start, and
  // sets written to their count. nonzero_left then tells whether a nonzero
  // digit follows them.
  char *digits(char *out, size_t n, size_t &written);
  bool nonzero_left() const;

 private:
  static constexpr uint32_t base = 1000000000;

  uint32_t limb_[room / 9];  // N, least significant first
  int count_ = 0;            // limbs
  int next_ = 0;             // limbs below limb_[next_] not yet written
  int zeros_ = 9;            // the top limb's leading zeros
  int point_;
};

inline ExactDecimal::ExactDecimal(uint64_t m, int e) {
  // Trailing zero bits only lengthen the work: m odd, e up by as many.
  const int zeros = __builtin_ctzll(m);
  m >>= zeros;
  e += zeros;
  const uint64_t factor_base = e < 0 ? 5 : 2;
  int left = e < 0 ? -e : e;  // factors still to multiply in
  for (uint64_t carry = m;;) {
    for (; carry != 0; carry /= base) limb_[count_++] = static_cast<uint32_t>(carry % base);
    if (left == 0) break;
    // Up to 5^14 or 2^31 at a time: a limb times the factor, plus the
    // carry, stays below 2^64. The power by squaring.
    const int most = e < 0 ? 14 : 31;
    int k = left < most ? left : most;
    left -= k;
    uint64_t factor = 1;
    for (uint64_t b = factor_base; k != 0; k >>= 1, b *= b)
      if (k & 1) factor *= b;
    for (int i = 0; i < count_; i++) {
      carry += limb_[i] * factor;
      limb_[i] = static_cast<uint32_t>(carry % base);
      carry /= base;
    }
  }
  next_ = count_;
  for (uint32_t top = limb_[count_ - 1]; top != 0; top /= 10) zeros_--;
  point_ = 9 * count_ - zeros_ + (e < 0 ? e : 0);
}

inline char *ExactDecimal::digits(char *out, size_t n, size_t &written) {
  char *p = out;
  n += static_cast<size_t>(zeros_);
  for (; next_ > 0 && static_cast<size_t>(p - out) < n; p += 9) {
    uint32_t v = limb_[--next_];
    for (int j = 8; j >= 0; j--) {
      p[j] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
  }
  written = static_cast<size_t>(p - out - zeros_);
  return out + zeros_;
}

inline bool ExactDecimal::nonzero_left() const {
  for (int i = 0; i < next_; i++)
    if (limb_[i] != 0) return true;
  return false;
}

}  // namespace minnow
