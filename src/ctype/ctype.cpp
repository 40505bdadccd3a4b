// SPDX-License-Identifier: MIT
// ctype.h in the C locale: the ASCII classes by arithmetic on the value,
// the same as the header's inline forms. Values outside 0..255 (EOF among
// them) fall outside every range and map to themselves.

// The plain declarations, without the header's inline forms, which these
// definitions stand for.
#define MINNOW_C_DECLARATIONS
#include <ctype.h>

namespace minnow {
namespace {

// c is one of the `count` values from `first` on.
[[gnu::always_inline]] inline bool in(unsigned c, unsigned first, unsigned count) {
  return c - first < count;
}
[[gnu::always_inline]] inline bool digit(int c) { return in(static_cast<unsigned>(c), '0', 10); }
[[gnu::always_inline]] inline bool lower(int c) { return in(static_cast<unsigned>(c), 'a', 26); }
[[gnu::always_inline]] inline bool upper(int c) { return in(static_cast<unsigned>(c), 'A', 26); }
// Setting bit 5 turns A-Z into a-z and maps no other value into a-z.
[[gnu::always_inline]] inline bool letter(int c) {
  return in(static_cast<unsigned>(c) | 32u, 'a', 26);
}
[[gnu::always_inline]] inline bool graphic(int c) { return in(static_cast<unsigned>(c), '!', 94); }

}  // namespace
}  // namespace minnow

using namespace minnow;

extern "C" {

int isalnum(int c) { return letter(c) || digit(c); }
int isalpha(int c) { return letter(c); }
int isblank(int c) { return c == ' ' || c == '\t'; }
int iscntrl(int c) { return in(static_cast<unsigned>(c), 0, 32) || c == 127; }
int isdigit(int c) { return digit(c); }
int isgraph(int c) { return graphic(c); }
int islower(int c) { return lower(c); }
int isprint(int c) { return in(static_cast<unsigned>(c), ' ', 95); }
int ispunct(int c) { return graphic(c) && !letter(c) && !digit(c); }
// \t \n \v \f \r are 9 to 13.
int isspace(int c) { return c == ' ' || in(static_cast<unsigned>(c), '\t', 5); }
int isupper(int c) { return upper(c); }
int isxdigit(int c) { return digit(c) || in(static_cast<unsigned>(c) | 32u, 'a', 6); }
int tolower(int c) { return upper(c) ? c | 32 : c; }
int toupper(int c) { return lower(c) ? c & ~32 : c; }
int isascii(int c) { return (c & ~0x7f) == 0; }
int toascii(int c) { return c & 0x7f; }

}  // extern "C"
