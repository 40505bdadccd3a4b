// SPDX-License-Identifier: MIT
// strings.h: case-blind comparison in the C locale, and the BSD names for
// zeroing, copying and searching.

#include <stddef.h>

// The C declarations of strchr and strrchr, which index and rindex use.
#define MINNOW_C_DECLARATIONS
#include <string.h>
#include <strings.h>

namespace minnow {
namespace {

// A-Z to a-z; every other byte stays.
[[gnu::always_inline]] inline int fold(unsigned char b) {
  return static_cast<unsigned>(b - 'A') < 26u ? b | 32 : b;
}

}  // namespace
}  // namespace minnow

using namespace minnow;

extern "C" {

int strcasecmp(const char *a, const char *b) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
  const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
  for (;; p++, q++) {
    const int difference = fold(*p) - fold(*q);
    if (difference != 0 || *p == 0) return difference;
  }
}

int strncasecmp(const char *a, const char *b, size_t n) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(a);
  const unsigned char *q = reinterpret_cast<const unsigned char *>(b);
  for (; n != 0; n--, p++, q++) {
    const int difference = fold(*p) - fold(*q);
    if (difference != 0 || *p == 0) return difference;
  }
  return 0;
}

void bzero(void *s, size_t n) { memset(s, 0, n); }

void bcopy(const void *src, void *dest, size_t n) { memmove(dest, src, n); }

// strchr never finds the terminator (see string.h); index does, as POSIX
// had it.
char *index(const char *s, int c) {
  return static_cast<char>(c) == 0 ? const_cast<char *>(s) + strlen(s) : strchr(s, c);
}

char *rindex(const char *s, int c) { return strrchr(s, c); }

int ffs(int i) { return __builtin_ffs(i); }

}  // extern "C"
