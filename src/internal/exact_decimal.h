// The exact decimal expansion of m × 2^e, digit by digit, for any double or
// x87 long double (m below 2^64, e from -16445 to 16320). Every binary
// fraction has a finite decimal expansion, so the digits end; %f, %e and %g
// take as many as they need and round on the rest.
//
// The integer part becomes base-10^19 chunks by long division of its binary
// limbs; the fraction is a left-aligned binary number of 64-bit limbs whose
// multiplication by 10^19 pushes out the next 19 digits.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace minnow {

class ExactDecimal {
 public:
  // Digits of m × 2^e; m == 0 is zero, whose point is 1.
  ExactDecimal(uint64_t m, int e);

  // Where the decimal point sits: the value is 0.d1d2d3... × 10^point with
  // d1 the first nonzero digit.
  int point() const { return point_; }

  // Copies the next digits (at most n); fewer when the expansion ends.
  size_t take(char *out, size_t n);

  // Whether a nonzero digit follows the digits taken so far.
  bool nonzero_left() const;

 private:
  static constexpr uint64_t chunk_base = 10000000000000000000u;  // 10^19
  static constexpr int max_limbs = 260;  // 16445 fraction bits, or 16384 integer bits

  void refill();  // the next chunk's digits into text_

  uint64_t integer_[max_limbs];  // chunks of the integer part, least significant first
  int integer_chunks_ = 0;       // chunks not yet taken: integer_[0 .. integer_chunks_)
  uint64_t fraction_[max_limbs]; // fraction_[0] most significant
  int fraction_limbs_ = 0;
  char text_[19];                // the current chunk's digits not yet taken
  int text_begin_ = 0, text_end_ = 0;
  int point_ = 1;
};

namespace detail {

// (high:low) / 10^19 and its remainder; high must be below 10^19.
inline uint64_t divide_chunk(uint64_t high, uint64_t low, uint64_t &remainder) {
  uint64_t quotient;
  __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high),
          "r"(uint64_t{10000000000000000000u}));
  return quotient;
}

// The 19 digits of a chunk, zeros in front.
inline void chunk_digits(uint64_t chunk, char *out) {
  for (int i = 18; i >= 0; i--) {
    out[i] = static_cast<char>('0' + chunk % 10);
    chunk /= 10;
  }
}

}  // namespace detail

inline ExactDecimal::ExactDecimal(uint64_t m, int e) {
  if (m == 0) return;
  // m × 2^e is (high:low) × 2^(64q): binary limb q holds low, limb q + 1
  // holds high, every other limb is zero.
  const int q = e >> 6;
  const int r = e & 63;
  const uint64_t low = m << r, high = r == 0 ? 0 : m >> (64 - r);
  auto limb = [&](int i) { return i == q ? low : i == q + 1 ? high : uint64_t{0}; };

  // The integer part (limbs 0 and up), most significant first, in fraction_
  // for now, then as chunks by long division.
  uint64_t *limbs = fraction_;
  int count = 0;
  for (int i = q + 1; i >= 0; i--) limbs[count++] = limb(i);
  for (int first = 0;;) {
    while (first < count && limbs[first] == 0) first++;
    if (first == count) break;
    uint64_t remainder = 0;
    for (int i = first; i < count; i++) limbs[i] = detail::divide_chunk(remainder, limbs[i], remainder);
    integer_[integer_chunks_++] = remainder;
  }

  // The fraction (limbs -1 and down), most significant first.
  for (int i = -1; i >= q; i--) fraction_[fraction_limbs_++] = limb(i);
  while (fraction_limbs_ > 0 && fraction_[fraction_limbs_ - 1] == 0) fraction_limbs_--;

  // The first nonzero digit: the point is 19 digits per integer chunk, less
  // the leading zeros (which, for a value below 1, run past the point).
  point_ = 19 * integer_chunks_;
  for (;;) {
    refill();
    while (text_begin_ < text_end_ && text_[text_begin_] == '0') {
      text_begin_++;
      point_--;
    }
    if (text_begin_ < text_end_) break;
  }
}

inline void ExactDecimal::refill() {
  uint64_t chunk;
  if (integer_chunks_ != 0) {
    chunk = integer_[--integer_chunks_];
  } else {
    uint64_t carry = 0;
    for (int i = fraction_limbs_ - 1; i >= 0; i--) {
      const unsigned __int128 p = static_cast<unsigned __int128>(fraction_[i]) * chunk_base + carry;
      fraction_[i] = static_cast<uint64_t>(p);
      carry = static_cast<uint64_t>(p >> 64);
    }
    while (fraction_limbs_ > 0 && fraction_[fraction_limbs_ - 1] == 0) fraction_limbs_--;
    chunk = carry;
  }
  detail::chunk_digits(chunk, text_);
  text_begin_ = 0;
  text_end_ = 19;
}

inline size_t ExactDecimal::take(char *out, size_t n) {
  size_t done = 0;
  while (done < n) {
    if (text_begin_ == text_end_) {
      if (integer_chunks_ == 0 && fraction_limbs_ == 0) break;
      refill();
    }
    while (done < n && text_begin_ < text_end_) out[done++] = text_[text_begin_++];
  }
  return done;
}

inline bool ExactDecimal::nonzero_left() const {
  for (int i = text_begin_; i < text_end_; i++)
    if (text_[i] != '0') return true;
  for (int i = 0; i < integer_chunks_; i++)
    if (integer_[i] != 0) return true;
  return fraction_limbs_ != 0;
}

}  // namespace minnow
