/* SPDX-License-Identifier: MIT */
// What the substring searches share (src/string/strstr.cpp, standard mode's
// strstr; src/string/search.cpp, memmem and strcasestr): each finds its
// candidates by two neighbouring bytes of the needle (its first two that
// differ), 16 or 32 positions at a time, and checks each candidate byte by
// byte. On ordinary text that is fast: candidates are rare and their checks
// short. A haystack and a needle of few distinct bytes (abab...abb in
// abab...) make candidates everywhere and every check long, so the checks
// are paid from a budget that the scan earns as it moves on (two bytes of
// checking for each byte passed, up to a cap that lets the first few checks
// of a long needle through). A check that overdraws it hands the rest of
// the search, from the next position on, to the Two-Way algorithm
// (two_way.h), whose time is linear in the lengths. Either way the work is
// linear in the lengths, and no byte past the haystack's terminator (or past
// its length) is read: the vector loads are aligned, or one byte on from an
// aligned block and then within its page or in a next block that the
// haystack reaches.
//
// Everything here is local to the source that includes it, so that each
// search is a member of its own in libminnow.a.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "two_way.h"
#include "vector.h"

// The C declarations of strnlen, which this file calls.
#ifndef MINNOW_C_DECLARATIONS
#error "substring.h: include string.h with MINNOW_C_DECLARATIONS first"
#endif

namespace minnow {
namespace {

typedef unsigned char uchar;

// A-Z to a-z; every other byte stays.
struct AsciiFold {
  [[gnu::always_inline]] static uchar map(uchar b) {
    return static_cast<unsigned>(b - 'A') < 26u ? static_cast<uchar>(b | 32) : b;
  }
};

template <bool Folded>
struct Rule {
  typedef two_way::Exact<uchar> type;
};
template <>
struct Rule<true> {
  typedef AsciiFold type;
};

template <bool Folded>
[[gnu::always_inline]] inline bool same(char a, char b) {
  typedef typename Rule<Folded>::type Fold;
  return Fold::map(static_cast<uchar>(a)) == Fold::map(static_cast<uchar>(b));
}

// A byte sought by the vector scans (substring_scan.inc): the byte, lower-cased
// when the search folds, and 0x20 to OR into the haystack's bytes first when
// it is a letter.
struct Byte {
  char value, fold;
};

template <bool Folded>
[[gnu::always_inline]] inline Byte sought(char c) {
  if (!Folded) return Byte{c, 0};
  const uchar lower = AsciiFold::map(static_cast<uchar>(c));
  const bool letter = static_cast<unsigned>(lower - 'a') < 26u;
  return Byte{static_cast<char>(lower), static_cast<char>(letter ? 0x20 : 0)};
}

// A C string as the Two-Way search reads it: the terminator is looked for
// a stretch at a time, as far as the search needs and as far again as the
// needle is long (at least 512 bytes), so that each byte is looked at once.
struct Terminated {
  const uchar *known;  // every byte before it is one of the string's
  size_t ahead;
  bool reaches(const uchar *limit) {
    if (limit <= known) return true;
    const size_t wanted = static_cast<size_t>(limit - known) + ahead;
    known += strnlen(reinterpret_cast<const char *>(known), wanted);
    return limit <= known;
  }
};

// The rest of a search by Two-Way, from the position from on: in a C
// string whose bytes before known are not its terminator, or in a range
// that ends at end.
template <bool Folded>
[[gnu::noinline]] const char *two_way_in_string(const char *from, const char *known,
                                                const char *needle, size_t m) {
  Terminated text{reinterpret_cast<const uchar *>(known), m < 512 ? 512 : m};
  return reinterpret_cast<const char *>(two_way::search<uchar, typename Rule<Folded>::type>(
      reinterpret_cast<const uchar *>(from), text, reinterpret_cast<const uchar *>(needle), m));
}

[[gnu::noinline]] inline const char *two_way_in_range(const char *from, const char *end,
                                               const char *needle, size_t m) {
  two_way::Bounded<uchar> text{reinterpret_cast<const uchar *>(end)};
  return reinterpret_cast<const char *>(two_way::search<uchar, two_way::Exact<uchar>>(
      reinterpret_cast<const uchar *>(from), text, reinterpret_cast<const uchar *>(needle), m));
}

// What the checks of candidates may cost: credit earned by the scan moving
// on, two bytes of checking for each byte, up to a cap, spent by each check
// (the bytes it compared and a little for the candidate itself). The cap
// is 256 bytes and twice the longest check so far (so at most twice the
// needle), and grows the credit as it grows: the first checks of a long
// needle pass. All the checks together cost at most twice the haystack and
// the needle and 256 bytes, and those that compare eight bytes or fewer
// (which need not be paid for: there is one per haystack byte at most) at
// most eight times the haystack.
struct Budget {
  size_t credit = 256, cap = 256;
  const char *last;  // where the credit was last earned
  explicit Budget(const char *start) : last(start) {}
  // Whether the check at p that compared k bytes is paid for.
  [[gnu::always_inline]] bool pay(const char *p, size_t k) {
    if (k <= 8) return true;
    if (2 * k + 256 > cap) {
      credit += 2 * k + 256 - cap;
      cap = 2 * k + 256;
    }
    const size_t passed = static_cast<size_t>(p - last);
    last = p;
    credit = passed >= cap ? cap : credit + 2 * passed;
    if (credit > cap) credit = cap;
    const size_t cost = k + 4;
    if (cost > credit) return false;
    credit -= cost;
    return true;
  }
};

// Where in the needle (of m bytes, or up to its terminator for m SIZE_MAX;
// two at least) the vector scan's pair of bytes is taken: the first two
// neighbours that differ, or the first two when none do. Runs of one byte
// are where candidates crowd (aaa...ab in aaaa...); a pair of two bytes
// that differ is rarer there, and in ordinary text it is mostly the first
// two. Every byte before the anchor equals the needle's first.
template <bool Folded>
[[gnu::always_inline]] inline size_t anchor(const char *needle, size_t m) {
  size_t at = 0;
  while (at + 2 < m && needle[at + 2] != 0 && same<Folded>(needle[at], needle[at + 1])) at++;
  return same<Folded>(needle[at], needle[at + 1]) ? 0 : at;
}

// How a scan of candidates ended when its check stopped it.
enum class Stop { found, haystack_ended, overdrawn };

namespace sse2 {
using V = Sse2;
#define MINNOW_SCAN_TARGET
#include "substring_scan.inc"
#undef MINNOW_SCAN_TARGET
}  // namespace sse2

namespace avx2 {
using V = Avx2;
#define MINNOW_SCAN_TARGET MINNOW_AVX2
#include "substring_scan.inc"
#undef MINNOW_SCAN_TARGET
}  // namespace avx2

template <bool Folded>
const char *search_string(const char *haystack, const char *needle) {
  if (needle[0] == 0) return haystack;
  if (needle[1] == 0) {
    const Byte b = sought<Folded>(needle[0]);
    const char *p = avx2_usable() ? avx2::find_like_or_end<Folded>(haystack, b)
                                  : sse2::find_like_or_end<Folded>(haystack, b);
    return *p != 0 ? p : nullptr;
  }
  return avx2_usable() ? avx2::find_in_string<Folded>(haystack, needle)
                       : sse2::find_in_string<Folded>(haystack, needle);
}

}  // namespace
}  // namespace minnow

