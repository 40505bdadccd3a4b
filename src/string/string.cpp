// SPDX-License-Identifier: MIT
// string.h beyond the core: searches for bytes, copies, tokenisers,
// duplicates and the C locale's collation (the searches for substrings are
// strstr.cpp's and search.cpp's).
//
// The scans for one byte (memchr, memrchr, strrchr, strnlen, and the length
// that stpcpy and strdup need) compare 16 or 32 bytes at a time. Their
// loads are aligned to their width, so a load never reaches into another
// page than the byte at its start; they may read bytes before the start or after the end
// of the range inside such a block, and those bytes' comparison results are
// masked off. Everything else reads byte by byte, never past a terminator
// or past its bound.

#include <stddef.h>
#include <stdint.h>

// The C declarations of memchr, memrchr, strrchr and strpbrk, which this
// file defines.
#define MINNOW_C_DECLARATIONS
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "../internal/allocate.h"
#include "../internal/vector.h"

namespace minnow {
namespace {

namespace sse2 {
using V = Sse2;
#define MINNOW_SCAN_TARGET
#include "byte_scan.inc"
#undef MINNOW_SCAN_TARGET
}  // namespace sse2

namespace avx2 {
using V = Avx2;
#define MINNOW_SCAN_TARGET MINNOW_AVX2
#include "byte_scan.inc"
#undef MINNOW_SCAN_TARGET
}  // namespace avx2

MINNOW_AVX2 const char *find_byte_avx2(const char *s, int c, size_t n) {
  return avx2::find_byte(s, c, n);
}

// Scans of 64 bytes or more take the wide registers where there are some.
[[gnu::always_inline]] inline const char *find_byte(const char *s, int c, size_t n) {
  if (n >= 64 && avx2_usable()) return find_byte_avx2(s, c, n);
  return sse2::find_byte(s, c, n);
}

MINNOW_AVX2 char *last_byte_avx2(const char *s, int c) { return avx2::last_byte(s, c); }

[[gnu::always_inline]] inline size_t length(const char *s) {
  return static_cast<size_t>(find_byte(s, 0, SIZE_MAX) - s);
}

// A set of bytes as 256 bits, for strspn and its kin. The terminator is
// always a member, so a scan for members stops at the end of the string.
struct ByteSet {
  uint64_t words[4] = {1, 0, 0, 0};
  explicit ByteSet(const char *members) {
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(members); *p != 0; p++)
      words[*p >> 6] |= uint64_t{1} << (*p & 63);
  }
  bool has(unsigned char b) const { return (words[b >> 6] >> (b & 63)) & 1; }
};

// The length of the leading run of s whose bytes are (in == true) or are
// not (in == false) in the set; the terminator is never counted.
size_t span(const char *s, const char *set_bytes, bool in) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
  if (in) {
    ByteSet set(set_bytes);
    set.words[0] &= ~uint64_t{1};  // the terminator ends a run of members
    while (set.has(*p)) p++;
  } else {
    const ByteSet set(set_bytes);
    while (!set.has(*p)) p++;
  }
  return static_cast<size_t>(reinterpret_cast<const char *>(p) - s);
}

char *tokenise(char *s, const char *delimiters, char **saved) {
  if (s == nullptr) s = *saved;
  s += span(s, delimiters, true);
  if (*s == 0) {
    *saved = s;
    return nullptr;
  }
  char *end = s + span(s, delimiters, false);
  if (*end != 0) *end++ = 0;
  *saved = end;
  return s;
}

char *strtok_position = nullptr;

}  // namespace
}  // namespace minnow

using namespace minnow;

extern "C" {

void *memchr(const void *s, int c, size_t n) {
  return const_cast<char *>(find_byte(static_cast<const char *>(s), c, n));
}

void *memrchr(const void *s, int c, size_t n) {
  if (n == 0) return nullptr;
  const Sse2::block wanted = Sse2::splat(c);
  const uintptr_t start = reinterpret_cast<uintptr_t>(s);
  const uintptr_t last = start + n - 1;
  uintptr_t block = last & ~uintptr_t{15};
  // The last block: the bytes after the range are masked off.
  unsigned found = sse2::bits_equal(Sse2::load(block), wanted) & (0xffffu >> (15 - (last & 15)));
  for (;;) {
    if (block <= start) {
      found &= 0xffffu << (start - block);  // nothing before s counts
      break;
    }
    if (found != 0) break;
    block -= 16;
    found = sse2::bits_equal(Sse2::load(block), wanted);
  }
  if (found == 0) return nullptr;
  return reinterpret_cast<char *>(block) + (31 - __builtin_clz(found));
}

size_t strnlen(const char *s, size_t max) {
  const char *end = find_byte(s, 0, max);
  return end == nullptr ? max : static_cast<size_t>(end - s);
}

char *strrchr(const char *s, int c) {
  return avx2_usable() ? last_byte_avx2(s, c) : sse2::last_byte(s, c);
}

char *strpbrk(const char *s, const char *accept) {
  const char *p = s + span(s, accept, false);
  return *p != 0 ? const_cast<char *>(p) : nullptr;
}

char *strdup(const char *s) {
  const size_t size = length(s) + 1;
  char *copy = static_cast<char *>(minnow::allocate(size));
  if (copy == nullptr) {
    errno = ENOMEM;
    return nullptr;
  }
  return static_cast<char *>(memcpy(copy, s, size));
}

char *strndup(const char *s, size_t n) {
  const size_t size = strnlen(s, n);
  char *copy = static_cast<char *>(minnow::allocate(size + 1));
  if (copy == nullptr) {
    errno = ENOMEM;
    return nullptr;
  }
  memcpy(copy, s, size);
  copy[size] = 0;
  return copy;
}

char *strncat(char *__restrict dest, const char *__restrict src, size_t n) {
  char *d = dest + length(dest);
  while (n-- != 0 && *src != 0) *d++ = *src++;
  *d = 0;
  return dest;
}

char *strtok(char *__restrict s, const char *__restrict delimiters) {
  return tokenise(s, delimiters, &strtok_position);
}

char *strtok_r(char *__restrict s, const char *__restrict delimiters, char **__restrict saved) {
  return tokenise(s, delimiters, saved);
}

char *strsep(char **__restrict string, const char *__restrict delimiters) {
  char *s = *string;
  if (s == nullptr) return nullptr;
  char *end = s + span(s, delimiters, false);
  if (*end != 0) {
    *end = 0;
    *string = end + 1;
  } else {
    *string = nullptr;
  }
  return s;
}

size_t strspn(const char *s, const char *accept) { return span(s, accept, true); }

size_t strcspn(const char *s, const char *reject) { return span(s, reject, false); }

char *stpcpy(char *__restrict dest, const char *__restrict src) {
  const size_t n = length(src);
  memcpy(dest, src, n + 1);
  return dest + n;
}

char *stpncpy(char *__restrict dest, const char *__restrict src, size_t n) {
  const size_t copied = strnlen(src, n);
  memcpy(dest, src, copied);
  memset(dest + copied, 0, n - copied);
  return dest + copied;
}

int strcoll(const char *a, const char *b) { return strcmp(a, b); }

size_t strxfrm(char *__restrict dest, const char *__restrict src, size_t n) {
  // The C locale's collation is byte order: the transformed string is the
  // string. Like glibc, copy what fits, at most the terminator.
  const size_t size = length(src);
  if (n != 0) stpncpy(dest, src, size + 1 < n ? size + 1 : n);
  return size;
}

}  // extern "C"
