// SPDX-License-Identifier: MIT
// strstr for programs compiled in standard mode (string.h names it so
// there): the first occurrence of the needle in the haystack, in time
// linear in the two lengths (src/internal/substring.h has how). It stands
// in for the core's strstr, a byte loop that compares each position with
// the needle in turn, whose time grows with the product of the two.
#include <stddef.h>

// The C declaration of strnlen, which the search calls.
#define MINNOW_C_DECLARATIONS
#include <string.h>

#include "../internal/substring.h"

extern "C" char *__minnow_strstr(const char *haystack, const char *needle);

char *__minnow_strstr(const char *haystack, const char *needle) {
  return const_cast<char *>(minnow::search_string<false>(haystack, needle));
}
