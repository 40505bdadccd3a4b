// string.h beyond the core: searches, copies, tokenisers, duplicates and the
// C locale's collation.
//
// The scans for one byte (memchr, memrchr, strrchr, strnlen, and the length
// that stpcpy and strdup need) compare 16 bytes at a time. Their loads are
// aligned to 16 bytes, so a load never reaches into another page than the
// byte at its start; they may read bytes before the start or after the end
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

namespace minnow {
namespace {

// 16 bytes as one SSE2 register. may_alias: the blocks are read out of any
// object's bytes.
typedef char block16 __attribute__((__vector_size__(16), __aligned__(16), __may_alias__));

typedef unsigned char ubytes16
    __attribute__((__vector_size__(16), __aligned__(16), __may_alias__));

[[gnu::always_inline]] inline block16 splat(int c) {
  const char b = static_cast<char>(c);
  return block16{b, b, b, b, b, b, b, b, b, b, b, b, b, b, b, b};
}

[[gnu::always_inline]] inline block16 load(uintptr_t address) {
  return *reinterpret_cast<const block16 *>(address);
}

// Bit i set where byte i of the comparison result is all ones.
[[gnu::always_inline]] inline unsigned bits(block16 compared) {
  return static_cast<unsigned>(__builtin_ia32_pmovmskb128(compared));
}

[[gnu::always_inline]] inline unsigned bits_equal(block16 block, block16 wanted) {
  return bits(reinterpret_cast<block16>(block == wanted));
}

// All ones in each byte of the 16 where one of the 64 bytes at block,
// block + 16, block + 32 and block + 48 equals wanted.
[[gnu::always_inline]] inline block16 any_equal(uintptr_t block, block16 wanted) {
  return reinterpret_cast<block16>((load(block) == wanted) | (load(block + 16) == wanted) |
                                   (load(block + 32) == wanted) | (load(block + 48) == wanted));
}

// The least of each byte position of the 64 bytes at block, as unsigned
// values: a zero byte among the 64 leaves a zero here.
[[gnu::always_inline]] inline ubytes16 least(uintptr_t block) {
  const auto u = [block](uintptr_t offset) { return reinterpret_cast<ubytes16>(load(block + offset)); };
  const ubytes16 a = u(0), b = u(16), c = u(32), d = u(48);
  const ubytes16 ab = a < b ? a : b, cd = c < d ? c : d;
  return ab < cd ? ab : cd;
}

// The first byte equal to c among the n bytes at s, or null. n may be
// SIZE_MAX for "until found" (the caller knows c is there).
[[gnu::always_inline]] inline const char *find_byte(const char *s, int c, size_t n) {
  if (n == 0) return nullptr;
  const block16 wanted = splat(c);
  const uintptr_t start = reinterpret_cast<uintptr_t>(s);
  const unsigned skip = static_cast<unsigned>(start & 15);
  uintptr_t block = start - skip;
  // The first block: the bytes before s are shifted out.
  unsigned found = bits_equal(load(block), wanted) >> skip;
  if (found != 0) {
    const size_t i = static_cast<size_t>(__builtin_ctz(found));
    return i < n ? s + i : nullptr;
  }
  size_t left = n;  // bytes from block + 16 on that the call may read
  if (left <= 16 - skip) return nullptr;
  left -= 16 - skip;
  block += 16;
  for (;;) {
    // 64 bytes per round while all of them are in range and in one page
    // (a string's terminator may come first: what follows it may be
    // unmapped).
    while (left >= 64 && (block & 4095) <= 4096 - 64) {
      if (bits(any_equal(block, wanted)) != 0) break;
      block += 64;
      left -= 64;
    }
    if (left == 0) return nullptr;
    found = bits_equal(load(block), wanted);
    if (left < 16) {
      // The last block: only its first `left` bytes count.
      found &= (1u << left) - 1;
      return found != 0 ? reinterpret_cast<const char *>(block) + __builtin_ctz(found) : nullptr;
    }
    if (found != 0) return reinterpret_cast<const char *>(block) + __builtin_ctz(found);
    left -= 16;
    block += 16;
  }
}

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
  const block16 wanted = splat(c);
  const uintptr_t start = reinterpret_cast<uintptr_t>(s);
  const uintptr_t last = start + n - 1;
  uintptr_t block = last & ~uintptr_t{15};
  // The last block: the bytes after the range are masked off.
  unsigned found = bits_equal(load(block), wanted) & (0xffffu >> (15 - (last & 15)));
  for (;;) {
    if (block <= start) {
      found &= 0xffffu << (start - block);  // nothing before s counts
      break;
    }
    if (found != 0) break;
    block -= 16;
    found = bits_equal(load(block), wanted);
  }
  if (found == 0) return nullptr;
  return reinterpret_cast<char *>(block) + (31 - __builtin_clz(found));
}

size_t strnlen(const char *s, size_t max) {
  const char *end = find_byte(s, 0, max);
  return end == nullptr ? max : static_cast<size_t>(end - s);
}

char *strrchr(const char *s, int c) {
  const block16 wanted = splat(c), zero = splat(0);
  const uintptr_t start = reinterpret_cast<uintptr_t>(s);
  const unsigned skip = static_cast<unsigned>(start & 15);
  uintptr_t block = start - skip;
  // The last block that held a match before the current one, and its bits.
  uintptr_t match_block = 0;
  unsigned match = 0;
  block16 bytes = load(block);
  unsigned ends = (bits_equal(bytes, zero) >> skip) << skip;
  unsigned found = (bits_equal(bytes, wanted) >> skip) << skip;
  for (;;) {
    if (ends != 0) {
      // Matches up to the terminator, which itself matches when c is 0.
      found &= ends ^ (ends - 1);
      if (found != 0) {
        match_block = block;
        match = found;
      }
      if (match == 0) return nullptr;
      return reinterpret_cast<char *>(match_block) + (31 - __builtin_clz(match));
    }
    if (found != 0) {
      match_block = block;
      match = found;
    }
    block += 16;
    // Skip 64 bytes at a time while they are all in one page and hold
    // neither c nor a terminator.
    while ((block & 4095) <= 4096 - 64) {
      const block16 any = any_equal(block, wanted) |
                          reinterpret_cast<block16>(least(block) == ubytes16{});
      if (bits(any) != 0) break;
      block += 64;
    }
    bytes = load(block);
    ends = bits_equal(bytes, zero);
    found = bits_equal(bytes, wanted);
  }
}

char *strpbrk(const char *s, const char *accept) {
  const char *p = s + span(s, accept, false);
  return *p != 0 ? const_cast<char *>(p) : nullptr;
}

void *memmem(const void *haystack, size_t haystack_length, const void *needle,
             size_t needle_length) {
  const char *h = static_cast<const char *>(haystack);
  const char *n = static_cast<const char *>(needle);
  if (needle_length == 0) return const_cast<char *>(h);
  if (needle_length > haystack_length) return nullptr;
  // The last place the needle can start, then candidates by their first byte.
  const char *last = h + (haystack_length - needle_length);
  for (const char *p = h; p <= last; p++) {
    p = find_byte(p, static_cast<unsigned char>(n[0]), static_cast<size_t>(last - p) + 1);
    if (p == nullptr) return nullptr;
    if (memcmp(p + 1, n + 1, needle_length - 1) == 0) return const_cast<char *>(p);
  }
  return nullptr;
}

char *strdup(const char *s) {
  const size_t size = length(s) + 1;
  char *copy = static_cast<char *>(malloc(size));
  if (copy == nullptr) {
    errno = ENOMEM;
    return nullptr;
  }
  return static_cast<char *>(memcpy(copy, s, size));
}

char *strndup(const char *s, size_t n) {
  const size_t size = strnlen(s, n);
  char *copy = static_cast<char *>(malloc(size + 1));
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
