// SPDX-License-Identifier: MIT
// memmem and GNU's strcasestr, which folds A-Z to a-z as the C locale does:
// substring searches in time linear in the lengths of the haystack and the
// needle (src/internal/substring.h has how).
#include <stddef.h>

// The C declarations of memmem, memchr, strnlen and strcasestr, which this
// file defines or calls.
#define MINNOW_C_DECLARATIONS
#include <string.h>

#include "../internal/substring.h"

using namespace minnow;

extern "C" {

char *strcasestr(const char *haystack, const char *needle) {
  return const_cast<char *>(search_string<true>(haystack, needle));
}

void *memmem(const void *haystack, size_t haystack_length, const void *needle,
             size_t needle_length) {
  const char *h = static_cast<const char *>(haystack);
  const char *n = static_cast<const char *>(needle);
  if (needle_length == 0) return const_cast<char *>(h);
  if (needle_length > haystack_length) return nullptr;
  if (needle_length == 1) return memchr(h, static_cast<uchar>(n[0]), haystack_length);
  const char *found = avx2_usable() ? avx2::find_in_range(h, haystack_length, n, needle_length)
                                    : sse2::find_in_range(h, haystack_length, n, needle_length);
  return const_cast<char *>(found);
}

}  // extern "C"
